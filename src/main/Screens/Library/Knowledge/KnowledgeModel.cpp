#include "Screens/Library/Knowledge/KnowledgeModel.h"

#include "Core/TextRules.h"
#include "Screens/Library/LibraryModel.h"
#include "Session/Workspace.h"

#include <QSet>

namespace {

/// How far a targeted document's folder is walked up, which also ends a cycle that a damaged tree may hold.
constexpr qsizetype mostAncestors = 20;

bool hasParent(const std::optional<QString> &parentID)
{
    return parentID && !parentID->isEmpty();
}

} // namespace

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
    QList<KnowledgeDoc> shown = docs;
    if (!query.isEmpty()) {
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
    if (index >= 0 && index < folders.size())
        navigate(folders.first(index + 1), folders.at(index).id);
}

void KnowledgeModel::openChildren(const KnowledgeDoc &folder)
{
    navigate(path.value() + QList{folder}, folder.id);
}

void KnowledgeModel::navigate(QList<KnowledgeDoc> newPath, OptionalID parentID)
{
    search = QString();
    path = std::move(newPath);
    m_page.runToTheEnd(loadFolder(std::move(parentID)));
}

void KnowledgeModel::selectDoc(const KnowledgeDoc &doc)
{
    draft.open(doc.id, doc.title, doc.content);
    m_openParentID = hasParent(doc.parentId) ? doc.parentId : OptionalID();
    category = doc.category;
    showAIBar = false;
    m_failedEdit.reset();
}

Task<> KnowledgeModel::loadFolder(OptionalID parentID)
{
    m_page.errorMessage = QString();
    try {
        QList<KnowledgeDoc> listed = co_await m_page.app.api.repository.knowledge(parentID);
        // A slower reply for a folder that the user has left would show the wrong documents.
        if (currentParentID() != parentID)
            co_return;
        docs = std::move(listed);
        docsError = QString();
        draft.close();
        showAIBar = false;
    } catch (const std::exception &failure) {
        m_page.errorMessage = messageOf(failure);
        if (currentParentID() == parentID)
            docsError = m_page.errorMessage.value();
    }
}

Task<ReloadStep> KnowledgeModel::load()
{
    const OptionalID parentID = currentParentID();
    try {
        QList<KnowledgeDoc> listed = co_await m_page.app.api.repository.knowledge(parentID);
        co_return [this, parentID, listed = std::move(listed)] {
            if (currentParentID() == parentID)
                showListing(listed);
            return std::optional<QString>();
        };
    } catch (const std::exception &failure) {
        co_return [this, parentID, message = messageOf(failure)] {
            if (currentParentID() == parentID)
                docsError = message;
            return std::optional(message);
        };
    }
}

void KnowledgeModel::showListing(const QList<KnowledgeDoc> &listed)
{
    const OptionalID open = draft.id;
    const bool isStillListed =
        !open || std::ranges::any_of(listed, [&](const KnowledgeDoc &doc) { return doc.id == *open; });
    docs = listed;
    docsError = QString();
    // A document deleted elsewhere closes; one still there keeps its unsaved edits.
    if (!isStillListed) {
        draft.close();
        showAIBar = false;
    }
}

Task<> KnowledgeModel::openTargeted(QString id)
{
    m_page.errorMessage = QString();
    const QuorvantaRepository &repository = m_page.app.api.repository;
    // Not found or not reachable: the root's listing reports what is wrong, if anything still is.
    const std::optional<KnowledgeDoc> target = co_await attempt(repository.knowledgeDoc(id));
    if (!target) {
        path = QList<KnowledgeDoc>();
        co_await loadFolder(std::nullopt);
        co_return;
    }

    QSet<QString> visited{id};
    QList<KnowledgeDoc> ancestors;
    OptionalID next = target->parentId;
    while (hasParent(next) && !visited.contains(*next) && ancestors.size() < mostAncestors) {
        visited.insert(*next);
        const std::optional<KnowledgeDoc> parent = co_await attempt(repository.knowledgeDoc(*next));
        if (!parent)
            break;
        ancestors.append(*parent);
        next = parent->parentId;
    }
    std::ranges::reverse(ancestors);
    path = ancestors;
    search = QString();

    const OptionalID parentID = currentParentID();
    const std::optional<QList<KnowledgeDoc>> reply = co_await attempt(repository.knowledge(parentID));
    if (!reply) {
        path = QList<KnowledgeDoc>();
        co_await loadFolder(std::nullopt);
        co_return;
    }
    QList<KnowledgeDoc> listed = *reply;
    if (currentParentID() != parentID)
        co_return;
    const auto listedTarget = std::ranges::find(listed, id, &KnowledgeDoc::id);
    const KnowledgeDoc shown = listedTarget != listed.end() ? *listedTarget : *target;
    if (listedTarget == listed.end())
        listed.prepend(*target);
    docs = listed;
    docsError = QString();
    selectDoc(shown);
}

void KnowledgeModel::patchList(const KnowledgeDoc &doc)
{
    modify(docs, [&](QList<KnowledgeDoc> &listed) {
        const auto found = std::ranges::find(listed, doc.id, &KnowledgeDoc::id);
        if (found != listed.end())
            *found = doc;
        else
            listed.prepend(doc);
    });
}

void KnowledgeModel::insertFront(const KnowledgeDoc &doc)
{
    modify(docs, [&](QList<KnowledgeDoc> &listed) { listed.prepend(doc); });
}
