#pragma once

#include "Core/Stream.h"
#include "Core/Task.h"
#include "Domain/StreamEvent.h"
#include "Services/DesktopAPI/DesktopContextFilePayload.h"

#include <functional>

/// Asks the service to file local texts in the knowledge library.
struct OrganizeContextInput {
    QString sourceName;
    QList<DesktopContextFilePayload> files;
    std::optional<QString> parentId;
    bool updateCareerMemory = true, createResumeIfFound = true;
    QString language; ///< The code of the interface language, whichever it is.

    bool operator==(const OrganizeContextInput &) const = default;
};
BOOST_DESCRIBE_STRUCT(
    OrganizeContextInput, (), (sourceName, files, parentId, updateCareerMemory, createResumeIfFound, language))

struct OrganizeContextDocSummary {
    QString id, title;
    std::optional<QString> category, parentId;

    bool operator==(const OrganizeContextDocSummary &) const = default;
};
BOOST_DESCRIBE_STRUCT(OrganizeContextDocSummary, (), (id, title, category, parentId))

struct OrganizeContextResumeSummary {
    QString id, title;

    bool operator==(const OrganizeContextResumeSummary &) const = default;
};
BOOST_DESCRIBE_STRUCT(OrganizeContextResumeSummary, (), (id, title))

/// What the service made of the files.
struct OrganizeContextResult {
    QString summary;
    OrganizeContextDocSummary folder;
    QList<OrganizeContextDocSummary> createdDocs;
    bool careerMemoryUpdated = false;
    qint64 careerMemoryVersion = 0;
    QList<OrganizeContextResumeSummary> createdResumes;
    std::optional<bool> fallbackUsed;

    bool operator==(const OrganizeContextResult &) const = default;
};
BOOST_DESCRIBE_STRUCT(OrganizeContextResult, (),
    (summary, folder, createdDocs, careerMemoryUpdated, careerMemoryVersion, createdResumes, fallbackUsed))

/// Reads an organising run to its end and passes on its progress lines. Returns nothing when the run finished
/// without a readable outcome.
Task<std::optional<OrganizeContextResult>> readOrganizeOutcome(
    Stream<StreamEvent> events, std::function<void(const QString &)> onProgress);
