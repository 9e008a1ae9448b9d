#pragma once

#include "Core/Record.h"

/// An answer in the user's history, with what the AI said about it.
struct Answer {
    QString id, question, answer, category;
    std::optional<QString> aiFeedback, aiImprovedAnswer;
    std::optional<QStringList> skillSuggestions;
    std::optional<double> score;

    bool operator==(const Answer &) const = default;
};
BOOST_DESCRIBE_STRUCT(
    Answer, (), (id, question, answer, category, aiFeedback, aiImprovedAnswer, skillSuggestions, score))

/// A fresh analysis of a saved answer. Its values replace the answer's, absent ones too.
struct AnswerAnalysis {
    QString id;
    std::optional<double> score;
    std::optional<QString> aiFeedback, aiImprovedAnswer;
    std::optional<QStringList> skillSuggestions;

    bool operator==(const AnswerAnalysis &) const = default;
};
BOOST_DESCRIBE_STRUCT(AnswerAnalysis, (), (id, score, aiFeedback, aiImprovedAnswer, skillSuggestions))

/// The result of submitting an answer to a pack question or a question card.
struct AnswerEvaluation {
    QString id, myAnswer;
    std::optional<QString> standardAnswer, aiFeedback;
    QString status;
    qint64 reviewCount = 0;

    bool operator==(const AnswerEvaluation &) const = default;
};
BOOST_DESCRIBE_STRUCT(AnswerEvaluation, (), (id, myAnswer, standardAnswer, aiFeedback, status, reviewCount))
