#pragma once

#include "Core/JSONValue.h"
#include "Core/Task.h"
#include "Services/DesktopAPI/WorkspaceTool.h"
#include "Services/LocalContext/AuthorizedFolder.h"

/// Answers the chat service's read-only requests to list, find, search and read inside an authorised folder.
namespace CodexWorkspaceExecutor {

struct ExecutionOutput {
    /// "ok" or "error".
    QString status;
    JSONValue::Object data;
    std::optional<QString> error;
};

/// Works on a worker thread and never fails: a problem is an "error" output.
Task<ExecutionOutput> execute(QList<AuthorizedFolder> folders, WorkspaceToolRequest request);

} // namespace CodexWorkspaceExecutor
