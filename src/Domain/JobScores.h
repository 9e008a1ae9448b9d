#pragma once

#include "Core/Record.h"

/// The score of one dimension of the rubric.
struct ScoreItem {
    std::optional<double> score;
    std::optional<QString> reason, source;
    std::optional<bool> edited;

    bool operator==(const ScoreItem &) const = default;
};
BOOST_DESCRIBE_STRUCT(ScoreItem, (), (score, reason, source, edited))

/// How well a job fits the user, as the service scored it against the user's rubric.
struct JobScores {
    std::optional<qint64> rubricVersion;
    QMap<QString, ScoreItem> items; ///< Keyed by ScoringDimension::key.
    std::optional<double> total;    ///< Out of 100.
    std::optional<QString> evaluatedAt;

    bool operator==(const JobScores &) const = default;
};
BOOST_DESCRIBE_STRUCT(JobScores, (), (rubricVersion, items, total, evaluatedAt))

/// One weighted criterion of the rubric.
struct ScoringDimension {
    QString key, name;
    qint64 weight = 0; ///< In percent.
    bool aiEnabled = false;
    QMap<QString, QString> levels; ///< What each level, "1" to "5", means.

    bool operator==(const ScoringDimension &) const = default;
};
BOOST_DESCRIBE_STRUCT(ScoringDimension, (), (key, name, weight, aiEnabled, levels))

/// The criteria that the user's jobs are scored against.
struct ScoringRubric {
    qint64 version = 0;
    QList<ScoringDimension> dimensions;

    bool operator==(const ScoringRubric &) const = default;
};
BOOST_DESCRIBE_STRUCT(ScoringRubric, (), (version, dimensions))
