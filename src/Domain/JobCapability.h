#pragma once

#include "Core/Record.h"

/// Something that a job requires, which the user ticks off once it is prepared.
struct JobCapability {
    QString id, title, detail;
    bool checked = false;
    std::optional<QString> quote; ///< The passage of the posting that it rests on.

    bool operator==(const JobCapability &) const = default;
};
BOOST_DESCRIBE_STRUCT(JobCapability, (), (id, title, detail, checked, quote))

/// A question and its answer, for testing oneself on a capability.
struct JobStudyCard {
    QString question, answer;

    bool operator==(const JobStudyCard &) const = default;
};
BOOST_DESCRIBE_STRUCT(JobStudyCard, (), (question, answer))

/// A source that study material draws on.
struct JobCapabilitySource {
    QString title;
    std::optional<QString> url;
    QString quote;

    bool operator==(const JobCapabilitySource &) const = default;
};
BOOST_DESCRIBE_STRUCT(JobCapabilitySource, (), (title, url, quote))

/// The study material for one capability.
struct JobCapabilityStudy {
    QString explanation;
    QList<JobStudyCard> cards;
    QString document;
    QList<JobCapabilitySource> sources;

    bool operator==(const JobCapabilityStudy &) const = default;
};
BOOST_DESCRIBE_STRUCT(JobCapabilityStudy, (), (explanation, cards, document, sources))
