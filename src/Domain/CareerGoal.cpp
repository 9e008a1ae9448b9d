/*
 * Decides whether a career goal can be saved: it needs a same-day working span, a positive
 * expected salary, a short list of distinct cities and, for the employed, details of the present
 * job. One failed check rejects the goal, without telling which.
 */
#include "Domain/CareerGoal.h"

#include "Core/TextRules.h"

#include <QRegularExpression>
#include <QSet>

namespace {

bool isClockTime(const QString &time)
{
    static const QRegularExpression form(QRegularExpression::anchoredPattern(u"([01][0-9]|2[0-3]):[0-5][0-9]"));
    return form.match(time).hasMatch();
}

bool hasWorkingDay(const UserGoal &goal)
{
    // Zero-padded times sort as text in clock order, so "09:30" < "18:00" holds. A shift past
    // midnight, "22:00" to "06:00", is refused, and so are equal times.
    return isClockTime(goal.expectedWorkStart) && isClockTime(goal.expectedWorkEnd)
        && goal.expectedWorkStart < goal.expectedWorkEnd;
}

bool describesEmployment(const UserGoal &goal)
{
    if (goal.employmentStatus != "employed"_L1)
        return true;
    return !trimmedSpaces(goal.currentCompany.value_or(QString())).isEmpty() && goal.currentSalary.value_or(0) > 0
        && goal.currentSalaryCurrency.has_value();
}

bool isChoiceOfCities(const QList<City> &cities)
{
    QSet<QString> ids;
    for (const City &city : cities)
        ids.insert(city.id);
    // The set drops repeated ids: cities a, b, a leave two ids for three entries, which fails.
    return !cities.isEmpty() && cities.size() <= GoalValidation::maximumCities && ids.size() == cities.size();
}

} // namespace

bool GoalValidation::isValid(const UserGoal &goal)
{
    return hasWorkingDay(goal) && goal.expectedSalary > 0 && isChoiceOfCities(goal.expectedCities)
        && describesEmployment(goal);
}
