#pragma once

#include "Core/Record.h"
#include "Domain/QuestionPack.h"

/// One turn of a mock interview.
struct InterviewMessage {
    QString id;
    QString role; ///< "user" or "candidate" for the user; anything else is the interviewer.
    QString content;
    std::optional<QString> feedback, createdAt;

    bool operator==(const InterviewMessage &) const = default;
};
BOOST_DESCRIBE_STRUCT(InterviewMessage, (), (id, role, content, feedback, createdAt))

/// A text interview with the service's AI interviewer.
struct InterviewSession {
    QString id;
    std::optional<QString> jobId;
    QString type;
    std::optional<QString> persona;
    std::optional<QString> role; ///< The interview round.
    QString status;
    std::optional<double> score; ///< Out of 100.
    std::optional<QString> feedback, language;
    std::optional<QList<InterviewMessage>> messages;
    std::optional<QString> createdAt;

    bool operator==(const InterviewSession &) const = default;
};
BOOST_DESCRIBE_STRUCT(
    InterviewSession, (), (id, jobId, type, persona, role, status, score, feedback, language, messages, createdAt))

/// The settings with which a mock interview is created.
struct InterviewInput {
    QString type, persona, role, language;
    std::optional<QString> jobId, resumeId, customPrompt, crossFunction;

    static constexpr json::FieldRule jsonRule{.writesNull = true};
    bool operator==(const InterviewInput &) const = default;
};
BOOST_DESCRIBE_STRUCT(InterviewInput, (), (type, persona, role, language, jobId, resumeId, customPrompt, crossFunction))

/// The result of completing a mock interview.
struct InterviewReview {
    QString id, status;
    std::optional<double> score;
    std::optional<QString> feedback;

    bool operator==(const InterviewReview &) const = default;
};
BOOST_DESCRIBE_STRUCT(InterviewReview, (), (id, status, score, feedback))

/// A detailed score sheet, with a review of each question.
struct InterviewScore {
    double score = 0;
    QString recommendation;
    QList<QuestionReview> questions;
    QStringList overallStrengths, overallImprovements;

    bool operator==(const InterviewScore &) const = default;
};
BOOST_DESCRIBE_STRUCT(InterviewScore, (), (score, recommendation, questions, overallStrengths, overallImprovements))
