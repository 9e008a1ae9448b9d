#pragma once

#include "Core/Record.h"

/// An interview question studied by spaced repetition, on a schedule that the service keeps.
struct QuestionCard {
    QString id, question;
    std::optional<QString> originalAnswer; ///< As first captured, from a recording for instance.
    std::optional<QString> myAnswer;
    QString status;
    std::optional<QString> sourceRecordingId, sourceTitle, createdAt;
    std::optional<qint64> reviewCount;
    std::optional<QString> lastReviewedAt, nextReviewAt;
    std::optional<double> intervalDays, easeFactor;
    std::optional<qint64> streak;
    std::optional<QString> aiFeedback;

    bool operator==(const QuestionCard &) const = default;
};
BOOST_DESCRIBE_STRUCT(QuestionCard, (),
    (id, question, originalAnswer, myAnswer, status, sourceRecordingId, sourceTitle, createdAt, reviewCount,
        lastReviewedAt, nextReviewAt, intervalDays, easeFactor, streak, aiFeedback))

struct QuestionCardsPage {
    QList<QuestionCard> items;
    std::optional<qint64> nextOffset; ///< Absent on the last page.

    bool operator==(const QuestionCardsPage &) const = default;
};
BOOST_DESCRIBE_STRUCT(QuestionCardsPage, (), (items, nextOffset))

struct CardStudyStats {
    qint64 dueCount = 0, newCount = 0, reviewedToday = 0, masteredCount = 0, totalCount = 0;

    bool operator==(const CardStudyStats &) const = default;
};
BOOST_DESCRIBE_STRUCT(CardStudyStats, (), (dueCount, newCount, reviewedToday, masteredCount, totalCount))

/// The cards to study today.
struct DueQuestionCardsResponse {
    QList<QuestionCard> items;
    CardStudyStats stats;

    bool operator==(const DueQuestionCardsResponse &) const = default;
};
BOOST_DESCRIBE_STRUCT(DueQuestionCardsResponse, (), (items, stats))
