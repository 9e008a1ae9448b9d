/*
 * Keeps the path, the listing of one folder and the editor in step as the user moves through the
 * tree. Navigation sets the path first and then resets `folder`, whose loader is listFolder();
 * that decides whether the open document closes. Two members, m_isOpeningFolder and m_shownAfter,
 * pass details to that loader and are set only around the reset. Moves by the user and targeted
 * openings share the m_listing slot, so a later one supersedes an earlier one.
 */
#include "Screens/Library/Knowledge/KnowledgeModel.h"

#include "Core/Concurrency.h"
#include "Core/TextRules.h"
#include "Screens/Library/LibraryModel.h"
#include "Session/Workspace.h"

#include <QSet>

namespace {

/// How far a targeted document's folder is walked up, which also ends a cycle that a damaged tree may hold.
constexpr qsizetype mostAncestors = 20;

// A missing parent and an empty one both mean the root.
bool hasParent(const std::optional<QString> &parentID)
{
    return parentID && !parentID->isEmpty();
}

} // namespace

// The player stops whenever the draft's id changes, whatever changed it. The subscription is
// declared after `draft` and `player`, so it is destroyed before them and its callback cannot
// reach a dead player.
KnowledgeModel::KnowledgeModel(LibraryModel &page)
    : m_page(page), m_selectionChanges(observe(draft.id, [this] { player.stop(); }))
{}

KnowledgeModel::~KnowledgeModel() = default;

KnowledgeModel::OptionalID KnowledgeModel::currentParentID() const
{
    const QList<KnowledgeDoc> folders = path;
    return folders.isEmpty() ? OptionalID() : OptionalID(folders.last().id);
}

QList<KnowledgeDoc> KnowledgeModel::filteredDocs() const
{
    const QString query = trimmed(search.value());
    // A copy, so filtering leaves the listing itself whole.
    QList<KnowledgeDoc> shown = docs;
    if (!query.isEmpty()) {
        // Title and category are searched as one string: "Plan" in "general" is "Plan general", so
        // "gen" finds it, and so does "plan gen".
        shown.removeIf([&](const KnowledgeDoc &doc) {
            return !(doc.title + u' ' + doc.category).contains(query, Qt::CaseInsensitive);
        });
    }
    return shown;
}

std::optional<KnowledgeDoc> KnowledgeModel::openDocument() const
{
    const OptionalID id = draft.id;
    if (!id)
        return std::nullopt;
    // Searches only the folder shown, and gives the listed values, not the draft's unsaved edits.
    for (const KnowledgeDoc &doc : docs.value()) {
        if (doc.id == *id)
            return doc;
    }
    return std::nullopt;
}

QString KnowledgeModel::linkedRecordingID() const
{
    const std::optional<KnowledgeDoc> doc = openDocument();
    return doc ? doc->sourceRecordingId.value_or(QString()) : QString();
}

bool KnowledgeModel::canSave() const
{
    // A title of spaces alone counts as none.
    return !m_page.busy && !trimmedSpaces(draft.title.value()).isEmpty();
}

bool KnowledgeModel::canRunAIEdit() const
{
    return !aiStreaming && draft.id.value() && !trimmedSpaces(aiInstruction.value()).isEmpty();
}

bool KnowledgeModel::canRunAICreate() const
{
    return !aiStreaming && !trimmedSpaces(aiTopic.value()).isEmpty();
}

void KnowledgeModel::openRoot()
{
    navigate({}, std::nullopt);
}

void KnowledgeModel::openCrumb(qsizetype index)
{
    const QList<KnowledgeDoc> folders = path;
    // The index is checked against the present path. In A/B/C, index 1 leaves A/B and lists B.
    if (index >= 0 && index < folders.size())
        navigate(folders.first(index + 1), folders.at(index).id);
}

void KnowledgeModel::openChildren(const KnowledgeDoc &folder)
{
    navigate(path.value() + QList{folder}, folder.id);
}

void KnowledgeModel::navigate(QList<KnowledgeDoc> newPath, OptionalID parentID)
{
    // The search is cleared so that the new folder is not filtered by the old words. The path is
    // set before the listing starts, because currentParentID() reads it.
    search = QString();
    path = std::move(newPath);
    m_listing.start(loadFolder(std::move(parentID)));
}

void KnowledgeModel::selectDoc(const KnowledgeDoc &doc)
{
    draft.open(doc.id, doc.title, doc.content);
    // An empty parent is stored as none, so a later update sends the root in one form only.
    m_openParentID = hasParent(doc.parentId) ? doc.parentId : OptionalID();
    category = doc.category;
    showAIBar = false;
    m_failedEdit.reset();
}

/// The listing is shown in the turn that it comes, and the editor follows it then: a folder that the user opened
/// closes it, and any other listing closes only a document that it lacks (one deleted elsewhere), so that a document
/// still there keeps its unsaved edits.
Task<ListPage<KnowledgeDoc>> KnowledgeModel::listFolder(OptionalID parentID)
{
    // Both are taken before the first co_await, since loadFolder() and reload() clear them as soon
    // as folder.reset() returns. Taking them also empties them, so no later listing inherits them.
    const bool isOpenedByUser = std::exchange(m_isOpeningFolder, false);
    std::optional<Task<>> before = std::exchange(m_shownAfter, std::nullopt);
    // The request is begun before waiting for `before`, so the two overlap instead of adding up.
    const Started listing(m_page.app.api.repository.knowledge(std::move(parentID)));
    if (before)
        co_await std::move(*before);
    QList<KnowledgeDoc> listed = co_await listing.outcome();
    // Read after the awaits, so a document opened while the listing was under way is the one
    // judged.
    const OptionalID open = draft.id;
    if (isOpenedByUser || (open && std::ranges::count(listed, *open, &KnowledgeDoc::id) == 0)) {
        draft.close();
        showAIBar = false;
    }
    co_return ListPage<KnowledgeDoc>{std::move(listed), std::nullopt};
}

Task<> KnowledgeModel::loadFolder(OptionalID parentID)
{
    m_page.errorMessage = Phrase();
    // Raised only around the reset, so a reload is not mistaken for a folder that the user opened.
    m_isOpeningFolder = true;
    folder.reset(parentID);
    m_isOpeningFolder = false;
    co_await folder.firstPage();
    if (const Phrase failure = folder.error; !failure.isEmpty())
        m_page.errorMessage = failure;
}

Task<std::optional<Phrase>> KnowledgeModel::reload(Task<> shownAfter)
{
    // Handed over through the member because the list's loader takes only the folder and a number.
    m_shownAfter = std::move(shownAfter);
    folder.reset(currentParentID());
    m_shownAfter.reset();
    co_await folder.firstPage();
    if (const Phrase failure = folder.error; !failure.isEmpty())
        co_return failure;
    co_return std::nullopt;
}

void KnowledgeModel::startOpeningTargeted(QString id)
{
    m_listing.start(openTargeted(std::move(id)));
}

Task<> KnowledgeModel::openTargeted(QString id)
{
    m_page.errorMessage = Phrase();
    const QuorvantaRepository &repository = m_page.app.api.repository;
    // Not found or not reachable: the root's listing reports what is wrong, if anything still is.
    const std::optional<KnowledgeDoc> target = co_await attempt(repository.knowledgeDoc(id));
    if (!target) {
        path = QList<KnowledgeDoc>();
        co_await loadFolder(std::nullopt);
        co_return;
    }

    // Starts with the target itself, so a parent chain that leads back to it ends there.
    QSet<QString> visited{id};
    QList<KnowledgeDoc> ancestors;
    OptionalID next = target->parentId;
    while (hasParent(next) && !visited.contains(*next) && ancestors.size() < mostAncestors) {
        visited.insert(*next);
        // If an ancestor cannot be fetched, the path starts below it; the folders already found
        // are kept.
        const std::optional<KnowledgeDoc> parent = co_await attempt(repository.knowledgeDoc(*next));
        if (!parent)
            break;
        ancestors.append(*parent);
        next = parent->parentId;
    }
    // Collected from the bottom up: a document in B, itself in A, gives B, A. Reversed it is A, B,
    // and currentParentID() then finds B last.
    std::ranges::reverse(ancestors);
    path = ancestors;
    search = QString();

    const OptionalID parentID = currentParentID();
    folder.reset(parentID);
    co_await folder.firstPage();
    if (!folder.error.value().isEmpty()) {
        path = QList<KnowledgeDoc>();
        co_await loadFolder(std::nullopt);
        co_return;
    }
    // The list has moved to another folder during the wait, so the target must not be opened over
    // it.
    if (folder.query() != parentID)
        co_return;
    const std::optional<KnowledgeDoc> listed = folder.store.find(id);
    // Put in the list so that openDocument(), and with it the linked recording, can find it.
    if (!listed)
        folder.store.insert(*target);
    const KnowledgeDoc shown = listed.value_or(*target);
    selectDoc(shown);
}
