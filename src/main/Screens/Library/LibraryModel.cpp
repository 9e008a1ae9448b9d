/*
 * Keeps the library page's state in step with the workspace and loads its three parts. A change of
 * the workspace's library revision starts a reload, and a change of its target document opens that
 * document under knowledge; a finished reload also looks for a target. Reloads go through one task
 * slot. Failures of the parts come back to loadAll, which puts at most one of them into the shared
 * error banner.
 */
#include "Screens/Library/LibraryModel.h"

#include "Core/Activity.h"
#include "Core/Concurrency.h"
#include "Session/Workspace.h"

#include <QScopeGuard>

LibraryModel::LibraryModel(Workspace &app)
    : ScreenModel(app),
      m_revisionChanges(observe(app.libraryRevision, [this] { reload(); })),
      m_targetChanges(observe(app.libraryTargetDocID, [this] { takeTargetedDocument(); }))
{
    reload();
}

LibraryPane LibraryModel::pane() const
{
    switch (app.libraryTab.value()) {
    case LibraryTab::careerMemory:
        return LibraryPane::careerMemory;
    case LibraryTab::recordings:
        return LibraryPane::recordings;
    case LibraryTab::cards:
        return LibraryPane::cards;
    case LibraryTab::documents:
        break;
    }
    // The sub-tab counts just under the documents tab: with recordings chosen, a sub-tab of files
    // still gives recordings.
    switch (app.libraryDocsSubTab.value()) {
    case LibraryDocsSubTab::knowledge:
        return LibraryPane::knowledge;
    case LibraryDocsSubTab::files:
        return LibraryPane::files;
    case LibraryDocsSubTab::localContext:
        return LibraryPane::localContext;
    }
    Q_UNREACHABLE();
}

bool LibraryModel::handlesOwnBanners() const
{
    const LibraryPane shown = pane();
    return shown == LibraryPane::recordings || shown == LibraryPane::cards || shown == LibraryPane::localContext;
}

const QString &LibraryModel::ownerID() const
{
    return user->userID;
}

void LibraryModel::startAction()
{
    errorMessage = Phrase();
    infoMessage = Phrase();
}

void LibraryModel::dismissError()
{
    errorMessage = Phrase();
    memory.conflict = false;
}

void LibraryModel::reload()
{
    m_reload.start([this]() -> Task<> {
        co_await loadAll();
        takeTargetedDocument();
    });
}

void LibraryModel::takeTargetedDocument()
{
    const std::optional<QString> target = app.libraryTargetDocID;
    if (!target)
        return;
    // Emptied before opening, so that a second call, from the observer or after a reload, finds no
    // target and returns.
    app.libraryTargetDocID = std::nullopt;
    app.libraryDocsSubTab = LibraryDocsSubTab::knowledge;
    knowledge.startOpeningTargeted(*target);
}

Task<> LibraryModel::loadAll()
{
    const BusyScope reloading(loading);
    // The three leave together; the career memory and the folder are shown in that order once each and those before
    // it have come, and the files as theirs comes.
    const Completion<> memoryShown;
    // Releases the documents if this coroutine is left before the memory's outcome has come; they
    // would otherwise go on waiting for memoryShown.
    const auto showsFolder = qScopeGuard([memoryShown] { memoryShown.succeed(); });
    const Started memoryLoad(memory.load());
    const Started documentsLoad(knowledge.reload(taskFrom([memoryShown]() -> Task<> { co_await memoryShown; })));
    const Started filesLoad(files.load());
    std::optional<Phrase> failure = co_await memoryLoad.outcome();
    memoryShown.succeed();
    // Both are awaited even after a failure. If documents and files fail and the memory does not,
    // the documents' message is kept.
    for (const Started<std::optional<Phrase>> *part : {&documentsLoad, &filesLoad}) {
        const std::optional<Phrase> partFailure = co_await part->outcome();
        if (!failure)
            failure = partFailure;
    }
    if (failure && errorMessage.value().isEmpty())
        errorMessage = *failure;
}
