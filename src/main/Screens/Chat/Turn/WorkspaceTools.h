#pragma once

#include "Core/TaskSlot.h"
#include "Services/DesktopAPI/WorkspaceTool.h"
#include "Services/LocalContext/AuthorizedFolder.h"

class Workspace;

/// Lets the service look into the user's authorised folders while it answers. Nothing of it shows on screen, and a
/// request that is running outlasts its answer.
class WorkspaceTools {
public:
    explicit WorkspaceTools(Workspace &app) : m_app(app) {}

    /// Runs a "workspace_tool_request" and posts its result. It may reach those of the `offered` folders that are
    /// still authorised.
    void serve(const StreamEvent &event, const QString &conversationID, QList<AuthorizedFolder> offered);

private:
    Task<> run(WorkspaceToolRequest request, QString conversationID, QList<AuthorizedFolder> folders);

    Workspace &m_app;
    TaskGroup m_requests;
};
