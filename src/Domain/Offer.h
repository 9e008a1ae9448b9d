/*
 * Holds a job offer as it is kept and, separately, the part of it that a save sets. Both structs
 * are described to Boost, which lets generic code walk their fields by name.
 */
#pragma once

#include "Core/Record.h"
#include "Domain/JobScores.h"

/// A job offer that the user keeps for comparison. Every amount is in `salaryCurrency`.
struct Offer {
    QString id, company, position;
    std::optional<QString> jobId, location, remotePolicy;
    std::optional<double> baseSalary, bonus;
    std::optional<QString> equity;
    std::optional<double> equityValue; ///< Per year.
    std::optional<QString> benefits;
    QString salaryCurrency;
    std::optional<QString> deadline;
    QString status;
    std::optional<QString> notes, pros, cons;
    std::optional<JobScores> jobScores; ///< Those of the linked job.

    // A missing amount counts as zero: a base of 300000 with no bonus and an equity value of 50000
    // makes 350000. The text in `equity` adds nothing, and an offer without amounts totals 0, just
    // like one whose amounts are all zero.
    double totalCompensation() const { return baseSalary.value_or(0) + bonus.value_or(0) + equityValue.value_or(0); }

    bool operator==(const Offer &) const = default;
};
// A new field must be listed here as well; otherwise code that walks the description misses it,
// although operator== compares it.
BOOST_DESCRIBE_STRUCT(Offer, (),
    (id, company, position, jobId, location, remotePolicy, baseSalary, bonus, equity, equityValue, benefits,
        salaryCurrency, deadline, status, notes, pros, cons, jobScores))

/// The fields of an offer that a save sets.
struct OfferInput {
    // There is no `id` or `jobScores` here, so these fields alone do not tell which offer is
    // meant.
    QString company, position;
    std::optional<QString> jobId, location, remotePolicy;
    std::optional<double> baseSalary, bonus;
    std::optional<QString> equity;
    std::optional<double> equityValue;
    std::optional<QString> benefits;
    QString salaryCurrency;
    std::optional<QString> deadline;
    QString status;
    std::optional<QString> notes, pros, cons;

    static constexpr json::FieldRule jsonRule{.writesNull = true};
    bool operator==(const OfferInput &) const = default;
};
BOOST_DESCRIBE_STRUCT(OfferInput, (),
    (company, position, jobId, location, remotePolicy, baseSalary, bonus, equity, equityValue, benefits, salaryCurrency,
        deadline, status, notes, pros, cons))
