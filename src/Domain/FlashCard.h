#pragma once

#include "Core/Record.h"

/// One of the user's own study cards, with the review schedule that the service keeps for it.
struct FlashCard {
    QString id, question, answer, category;
    std::optional<QString> source, jobId, jobTitle, jobCompany, parentId;
    qint64 masteryLevel = 0; ///< From 1 to 5.
    qint64 reviewCount = 0;
    std::optional<QString> language, nextReviewAt;
    std::optional<double> intervalDays;
    std::optional<qint64> streak;

    bool operator==(const FlashCard &) const = default;
};
BOOST_DESCRIBE_STRUCT(FlashCard, (),
    (id, question, answer, category, source, jobId, jobTitle, jobCompany, parentId, masteryLevel, reviewCount, language,
        nextReviewAt, intervalDays, streak))

/// The fields of a flash card that a save sets.
struct CardInput {
    QString question, answer, category, language;
    std::optional<QString> jobId;

    static constexpr json::FieldRule jsonRule{.writesNull = true};
    bool operator==(const CardInput &) const = default;
};
BOOST_DESCRIBE_STRUCT(CardInput, (), (question, answer, category, language, jobId))
