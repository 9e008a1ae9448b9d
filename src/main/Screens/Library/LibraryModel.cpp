#include "Screens/Library/LibraryModel.h"

#include "Core/Activity.h"
#include "Session/Workspace.h"

LibraryModel::LibraryModel(Workspace &app)
    : ScreenModel(app),
      m_userChanges(observe(app.userID, [this] { reloadForUser(); })),
      m_revisionChanges(observe(app.libraryRevision, [this] { m_reloads.start(loadAll()); })),
      m_targetChanges(observe(app.libraryTargetDocID, [this] { takeTargetedDocument(); }))
{
    reloadForUser();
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

std::optional<QString> LibraryModel::ownerID() const
{
    return app.userID.value();
}

void LibraryModel::startAction()
{
    errorMessage = QString();
    infoMessage = QString();
}

void LibraryModel::reloadForUser()
{
    m_appearance.start([this]() -> Task<> {
        co_await loadAll();
        takeTargetedDocument();
    });
}

void LibraryModel::takeTargetedDocument()
{
    const std::optional<QString> target = app.libraryTargetDocID;
    if (!target || !ownerID())
        return;
    app.libraryTargetDocID = std::nullopt;
    app.libraryDocsSubTab = LibraryDocsSubTab::knowledge;
    m_reloads.start(knowledge.openTargeted(*target));
}

Task<> LibraryModel::loadAll()
{
    const std::optional<QString> owner = ownerID();
    if (!owner)
        co_return;
    const BusyScope reloading(loading);
    const std::optional<QString> failure = co_await [&]() -> Task<std::optional<QString>> {
        // Started together; each part is applied once it and those before it have arrived.
        auto memoryLoad = memory.load();
        auto documentsLoad = knowledge.load();
        auto filesLoad = files.load(*owner);
        std::optional<QString> first = co_await std::move(memoryLoad);
        const std::optional<QString> documentsFailure = co_await std::move(documentsLoad);
        if (!first)
            first = documentsFailure;
        const std::optional<QString> filesFailure = co_await std::move(filesLoad);
        co_return first ? first : filesFailure;
    }();
    if (failure && errorMessage.value().isEmpty())
        errorMessage = *failure;
}
