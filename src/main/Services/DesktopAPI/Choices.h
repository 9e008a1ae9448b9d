#pragma once

#include "Core/Record.h"

/// What can be attached to a live interview. `Choices{}` is the empty one.
struct Choices {
    struct Resume {
        QString id, title;

        bool operator==(const Resume &) const = default;
    };

    struct Job {
        QString id;
        std::optional<QString> company, title, applicationResumeId;

        /// "Company · Title", or whichever of the two there is.
        QString label() const;

        bool operator==(const Job &) const = default;
    };

    /// How much material the answers can draw on.
    struct LibraryStats {
        qint64 resumes = 0;
        bool careerMemory = false;
        qint64 documents = 0, knowledgeDocs = 0, answerBank = 0, questionCards = 0, flashcards = 0, recordings = 0;

        bool operator==(const LibraryStats &) const = default;
    };

    QList<Resume> resumes;
    QList<Job> jobs;
    std::optional<LibraryStats> libraryStats;

    bool operator==(const Choices &) const = default;
};
BOOST_DESCRIBE_STRUCT(Choices::Resume, (), (id, title))
BOOST_DESCRIBE_STRUCT(Choices::Job, (), (id, company, title, applicationResumeId))
BOOST_DESCRIBE_STRUCT(Choices::LibraryStats, (),
    (resumes, careerMemory, documents, knowledgeDocs, answerBank, questionCards, flashcards, recordings))
BOOST_DESCRIBE_STRUCT(Choices, (), (resumes, jobs, libraryStats))
