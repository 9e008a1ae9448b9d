/*
 * Checks goal validation by starting from one valid goal and applying a single change per case.
 * The outcome then depends on that change alone, and the case's name appears when a check fails.
 */
#include "Domain/CareerGoal.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Makes one city per character, with that character as its id. "aba" gives three cities, the first
// and last of them the same.
QList<City> cities(const QString &ids)
{
    QList<City> cities;
    for (const QChar id : ids)
        cities.append({id, {}, {}, {}});
    return cities;
}

TEST(GoalValidation, AcceptsOnlyACompleteAndConsistentGoal)
{
    struct Case {
        const char *name;
        bool valid;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(UserGoal &);
    };
    // One to five distinct cities are allowed, times need two-digit hours, and the end must come
    // after the start on the same day. Someone employed must give employer, pay and currency.
    const Case cases[]{
        {"as it is", true, [](UserGoal &) {}},
        {"five cities", true, [](UserGoal &goal) { goal.expectedCities = cities("abcde"); }},
        {"six cities", false, [](UserGoal &goal) { goal.expectedCities = cities("abcdef"); }},
        {"no city", false, [](UserGoal &goal) { goal.expectedCities = {}; }},
        {"a city twice", false, [](UserGoal &goal) { goal.expectedCities = cities("aba"); }},
        {"one hour digit", false, [](UserGoal &goal) { goal.expectedWorkStart = "0:30"; }},
        {"hour 24", false, [](UserGoal &goal) { goal.expectedWorkEnd = "24:00"; }},
        {"minute 60", false, [](UserGoal &goal) { goal.expectedWorkEnd = "18:60"; }},
        {"no working time", false, [](UserGoal &goal) { goal.expectedWorkEnd = "09:30"; }},
        {"over midnight", false, [](UserGoal &goal) { goal.expectedWorkStart = "22:00"; }},
        {"no pay", false, [](UserGoal &goal) { goal.expectedSalary = 0; }},
        {"pay not a number", false, [](UserGoal &goal) { goal.expectedSalary = NAN; }},
        {"blank employer", false, [](UserGoal &goal) { goal.currentCompany = " \t"; }},
        {"no present pay", false, [](UserGoal &goal) { goal.currentSalary = {}; }},
        {"no present currency", false, [](UserGoal &goal) { goal.currentSalaryCurrency = {}; }},
        {"not employed", true, [](UserGoal &goal) { goal.employmentStatus = "gap", goal.currentCompany = {}; }},
    };
    for (const auto &[name, valid, change] : cases) {
        // Built anew for each case, so no change carries over. It works from 09:30 to 18:30: an
        // end of 09:30 leaves no time, and a start of 22:00 lies after the end.
        UserGoal goal{
            "employed", "Fernway", 20000, "", 30000, "CNY", "monthly", "09:30", "18:30", "double", cities("a"), {}, {}};
        change(goal);
        EXPECT_EQ(GoalValidation::isValid(goal), valid) << name;
    }
}

} // namespace
