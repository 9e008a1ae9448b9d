/*
 * Serves the service's tool requests during an answer: serve() narrows the offered folders and
 * starts a task, in which run() executes the request and posts its output under the same run and
 * step.
 */
#include "Screens/Chat/Turn/WorkspaceTools.h"

#include "Services/LocalContext/CodexWorkspaceExecutor.h"
#include "Services/LocalContext/LocalContextManager.h"
#include "Session/Workspace.h"

#include <algorithm>

void WorkspaceTools::serve(const StreamEvent &event, const QString &conversationID, QList<AuthorizedFolder> offered)
{
    const std::optional<WorkspaceToolRequest> request = WorkspaceToolRequest::from(event);
    if (!request)
        return;
    const QList<AuthorizedFolder> authorised = m_app.localContext->folders;
    // Matched by id against the folders as they stand now: of A and B offered, with B since
    // withdrawn, A alone is passed on.
    offered.removeIf([&](const AuthorizedFolder &folder) {
        return std::ranges::find(authorised, folder.id, &AuthorizedFolder::id) == authorised.end();
    });
    m_requests.start(run(*request, conversationID, offered));
}

Task<> WorkspaceTools::run(WorkspaceToolRequest request, QString conversationID, QList<AuthorizedFolder> folders)
{
    const CodexWorkspaceExecutor::ExecutionOutput output = co_await CodexWorkspaceExecutor::execute(folders, request);
    co_await attempt(m_app.api.submitWorkspaceResult(
        {conversationID, request.runId, request.stepId, output.status, output.data, output.error}));
}
