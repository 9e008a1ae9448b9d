#pragma once

#include "Core/Record.h"

/// A named collection of interview questions, as it is listed.
struct QuestionPack {
    QString id, title;
    std::optional<QString> description, category, language;
    qint64 questionCount = 0;
    double price = 0;
    QString currency;
    std::optional<bool> isMine;
    std::optional<QMap<QString, qint64>> progress;

    bool operator==(const QuestionPack &) const = default;
};
BOOST_DESCRIBE_STRUCT(
    QuestionPack, (), (id, title, description, category, language, questionCount, price, currency, isMine, progress))

/// A question of a pack, with the user's work on it.
struct Question {
    QString id, title, content;
    std::optional<QString> answer; ///< The reference answer.
    QString difficulty, category;
    std::optional<QString> company, myAnswer, status, aiFeedback;

    bool operator==(const Question &) const = default;
};
BOOST_DESCRIBE_STRUCT(
    Question, (), (id, title, content, answer, difficulty, category, company, myAnswer, status, aiFeedback))

struct QuestionGroup {
    QString id, title;
    QList<Question> questions;
    std::optional<qint64> total, mastered;

    bool operator==(const QuestionGroup &) const = default;
};
BOOST_DESCRIBE_STRUCT(QuestionGroup, (), (id, title, questions, total, mastered))

/// A pack opened, with its questions.
struct QuestionPackDetail {
    QString id, title;
    QList<QuestionGroup> groups;
    QList<Question> ungroupedQuestions;
    std::optional<double> price;
    std::optional<bool> isMine;

    bool operator==(const QuestionPackDetail &) const = default;
};
BOOST_DESCRIBE_STRUCT(QuestionPackDetail, (), (id, title, groups, ungroupedQuestions, price, isMine))

/// How the user did on one question of a mock interview.
struct QuestionReview {
    QString question, answerSummary;
    QStringList pros, cons;

    bool operator==(const QuestionReview &) const = default;
};
BOOST_DESCRIBE_STRUCT(QuestionReview, (), (question, answerSummary, pros, cons))
