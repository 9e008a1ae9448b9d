#pragma once

#include "Core/JSONValue.h"
#include "Core/Record.h"

#include <QMap>

struct StreamEvent;

/// Names the tool run of one chat turn: 24 hexadecimal digits.
QString newClientRunId();

/// A read-only tool that the service asks to run in one of the roots.
struct WorkspaceToolRequest {
    QString runId, stepId, rootId, action;
    std::optional<QString> path, pattern, query;
    qint64 depth = 2;
    std::optional<qint64> offset;
    qint64 maxChars = 14000;
    qint64 maxResults = 40;

    /// Reads a "workspace_tool_request" event. Nothing when an id or the action is missing; any other member of the
    /// wrong type counts as absent.
    static std::optional<WorkspaceToolRequest> from(const StreamEvent &event);

    bool operator==(const WorkspaceToolRequest &) const = default;
};

/// The outcome of one tool request.
struct WorkspaceResultSubmission {
    QString conversationId, runId, stepId;
    QString status; ///< "ok" or "error".
    QMap<QString, JSONValue> data;
    std::optional<QString> error;

    bool operator==(const WorkspaceResultSubmission &) const = default;
};
BOOST_DESCRIBE_STRUCT(WorkspaceResultSubmission, (), (conversationId, runId, stepId, status, data, error))
