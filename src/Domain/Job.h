#pragma once

#include "Core/Record.h"
#include "Domain/JobScores.h"

/// A position that the user tracks, with what the service adds to it.
struct Job {
    QString id, title, company;
    std::optional<QString> location;
    QString url;
    std::optional<QString> description, salary, jobType, category, business, jobCode, applicationResumeId;
    QString status; ///< Normally the raw value of a JobStatus; any other text is carried unchanged.
    std::optional<QString> strategy;
    QString priority;
    std::optional<QString> notes;
    std::optional<QString> learningContent; ///< The study guide.
    std::optional<JobScores> scores;
    std::optional<QString> createdAt, updatedAt;

    bool operator==(const Job &) const = default;
};
BOOST_DESCRIBE_STRUCT(Job, (),
    (id, title, company, location, url, description, salary, jobType, category, business, jobCode, applicationResumeId,
        status, strategy, priority, notes, learningContent, scores, createdAt, updatedAt))

/// The fields of a job that a save sets.
struct JobInput {
    QString title, company, url;
    std::optional<QString> location, description, salary, jobType, jobCode;
    QString status;
    std::optional<QString> strategy;
    QString priority;
    std::optional<QString> notes;

    static constexpr json::FieldRule jsonRule{.writesNull = true};
    bool operator==(const JobInput &) const = default;
};
BOOST_DESCRIBE_STRUCT(JobInput, (),
    (title, company, url, location, description, salary, jobType, jobCode, status, strategy, priority, notes))

/// What the service could extract from the text or a screenshot of a posting.
struct ParsedJob {
    std::optional<QString> title, company, description, location, salary, jobType, jobCode, url;

    bool operator==(const ParsedJob &) const = default;
};
BOOST_DESCRIBE_STRUCT(ParsedJob, (), (title, company, description, location, salary, jobType, jobCode, url))

/// Another posting that the service finds related to a tracked job.
struct RelatedJob {
    QString id, title, company;
    std::optional<QString> location;
    QString url;

    bool operator==(const RelatedJob &) const = default;
};
BOOST_DESCRIBE_STRUCT(RelatedJob, (), (id, title, company, location, url))
