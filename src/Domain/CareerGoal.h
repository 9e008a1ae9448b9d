#pragma once

#include "Core/Record.h"

/// An entry of the service's city directory.
struct City {
    QString id, nameZh, nameEn;
    std::optional<QString> country;

    bool operator==(const City &) const = default;
};
BOOST_DESCRIBE_STRUCT(City, (), (id, nameZh, nameEn, country))

/// What the user looks for in the next job. An account has at most one.
struct UserGoal {
    QString employmentStatus;
    std::optional<QString> currentCompany;
    std::optional<double> currentSalary;
    std::optional<QString> currentSalaryCurrency;
    double expectedSalary = 0;
    QString expectedSalaryCurrency, salaryPeriod;
    QString expectedWorkStart, expectedWorkEnd; ///< On the 24-hour clock, as in "09:30".
    QString expectedDaysOffPattern;
    QList<City> expectedCities;
    std::optional<QString> otherRequirements;
    std::optional<QStringList> targetRoles;

    bool operator==(const UserGoal &) const = default;
};
BOOST_DESCRIBE_STRUCT(UserGoal, (),
    (employmentStatus, currentCompany, currentSalary, currentSalaryCurrency, expectedSalary, expectedSalaryCurrency,
        salaryPeriod, expectedWorkStart, expectedWorkEnd, expectedDaysOffPattern, expectedCities, otherRequirements,
        targetRoles))

/// How the service answers about the goal; it is empty until the user has set one.
struct GoalEnvelope {
    std::optional<UserGoal> goal;

    bool operator==(const GoalEnvelope &) const = default;
};
BOOST_DESCRIBE_STRUCT(GoalEnvelope, (), (goal))

namespace GoalValidation {

inline constexpr qsizetype maximumCities = 5;

/// Whether the goal is complete and consistent enough to be saved.
bool isValid(const UserGoal &goal);

} // namespace GoalValidation
