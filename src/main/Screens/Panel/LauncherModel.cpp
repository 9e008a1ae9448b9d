/*
 * Runs the launcher: it loads an index of resumes, knowledge documents and uploads, joins it with
 * the desktop files, and opens what the user picks. The joined list isn't stored but put together
 * on each call, so it reflects whatever has arrived so far. Loads of the index share the slot
 * `m_indexLoad`, whether they come from the constructor, a change of the library or a retry.
 */
#include "Screens/Panel/LauncherModel.h"

#include "Core/Activity.h"
#include "Core/TextRules.h"
#include "Platform/FileDialogs.h"
#include "Services/LocalContext/LocalContextManager.h"
#include "Session/Workspace.h"

namespace {

constexpr qsizetype mostListed = 8;

// Works for each record type that has an `ArtifactQuickItem::of` overload. Resumes have none and
// go through `resumeItems`.
template <class Record> QList<ArtifactQuickItem> itemsOf(const QList<Record> &records)
{
    QList<ArtifactQuickItem> items;
    items.reserve(records.size());
    for (const Record &record : records)
        items.append(ArtifactQuickItem::of(record));
    return items;
}

} // namespace

LauncherModel::LauncherModel(Workspace &app)
    : ScreenModel(app),
      m_libraryChanges(observe(app.libraryRevision, [this] { m_indexLoad.start(loadArtifactIndex()); }))
{
    m_indexLoad.start(loadArtifactIndex());
}

bool LauncherModel::isSearching() const
{
    return !isBlank(searchQuery.value());
}

QList<ArtifactQuickItem> LauncherModel::listedItems() const
{
    // A blank query becomes empty and matches everything. The cap comes after the filter, so
    // matches far down the index still count: with 5 resumes and 6 library items, a blank query
    // lists the 5 resumes and the first 3 of the others.
    const QString query = trimmed(searchQuery.value()).toLower();
    QList<ArtifactQuickItem> items = allQuickItems();
    items.removeIf([&](const ArtifactQuickItem &item) { return !item.matches(query); });
    return items.mid(0, mostListed);
}

void LauncherModel::open(const ArtifactQuickItem &item)
{
    // A file's tab shows the symbol of its format, not that of its source.
    if (item.kind.source)
        app.openDocumentArtifact(*item.kind.source);
    else
        app.openArtifact(item.kind, item.title, item.symbol);
}

void LauncherModel::pickLocalFile()
{
    // Has a slot of its own, so choosing files doesn't disturb a load of the index.
    m_fileChoice.start(openChosenFiles());
}

void LauncherModel::triggerLauncherTile(LauncherTile tile)
{
    switch (tile) {
    case LauncherTile::localFile:
        return pickLocalFile();
    case LauncherTile::resume:
        // Opens the first resume, or turns to `openResumes` when the index has none. The knowledge
        // tile works the same way.
        return resumeItems().isEmpty() ? app.openResumes() : open(resumeItems().first());
    case LauncherTile::careerMemory:
        return app.openArtifact(RightArtifactKind::careerMemory(), faceOf(tile).title, faceOf(tile).symbol);
    case LauncherTile::knowledge:
        return libraryItems().isEmpty() ? app.openKnowledgeDocument() : open(libraryItems().first());
    }
}

QList<ArtifactQuickItem> LauncherModel::resumeItems() const
{
    const auto itemsFor = [](const auto &resumes) {
        QList<ArtifactQuickItem> items;
        for (const auto &resume : resumes)
            items.append(ArtifactQuickItem::resume(resume.id, resume.title));
        return items;
    };
    const QList<Resume> &resumes = m_resumes.items().value();
    // Until the resumes have loaded, or if that list is empty, those in the app's options stand
    // in. The helper is generic because it needs just an id and a title from either list.
    return resumes.isEmpty() ? itemsFor(app.options.value().resumes) : itemsFor(resumes);
}

QList<ArtifactQuickItem> LauncherModel::libraryItems() const
{
    // Knowledge documents come first, so the knowledge tile opens an upload only when there are no
    // such documents.
    return itemsOf(m_knowledgeDocs.items().value()) + itemsOf(m_uploadedFiles.items().value());
}

QList<ArtifactQuickItem> LauncherModel::allQuickItems() const
{
    return resumeItems() + libraryItems() + itemsOf(app.localContext->items.value());
}

Task<> LauncherModel::loadArtifactIndex()
{
    const BusyScope busy(loadingIndex);
    co_await resetTogether(m_resumes, m_knowledgeDocs, m_uploadedFiles);
    // The errors can be read only after all three loads have ended. If both knowledge and uploads
    // fail, the knowledge error is shown, being first in this order; if none fails, an earlier
    // error is cleared.
    const Phrase failures[] = {m_resumes.error, m_knowledgeDocs.error, m_uploadedFiles.error};
    const auto first = std::ranges::find_if(failures, [](const Phrase &failure) { return !failure.isEmpty(); });
    indexError = first == std::end(failures) ? Phrase() : *first;
}

Task<QList<Resume>> LauncherModel::fetchResumes() const
{
    return app.api.repository.resumes();
}

Task<QList<KnowledgeDoc>> LauncherModel::fetchKnowledge() const
{
    return app.api.repository.knowledge();
}

Task<QList<UploadedDocument>> LauncherModel::fetchFiles() const
{
    return app.api.repository.documents(user->userID);
}

void LauncherModel::retryIndex()
{
    m_indexLoad.start(loadArtifactIndex());
}

Task<> LauncherModel::openChosenFiles()
{
    const QStringList paths = co_await fileDialogs().chooseFiles({
        .confirmLabel = text("打开文件预览", "Open File")(),
        .extensions = {"pdf", "docx", "doc", "md", "markdown", "txt", "log", "csv", "json", "png", "jpg", "jpeg",
            "heic", "webp"},
        .allowsSeveral = true,
    });
    // Each chosen file is opened in turn, and an empty choice opens nothing.
    for (const QString &path : paths)
        app.openDocumentArtifact(DesktopDocumentSource::localFile(path));
}
