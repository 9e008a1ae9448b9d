#include "Screens/Stories/QuestionImport/QuestionImportModel.h"

#include "Core/TextRules.h"
#include "Data/StoryRepository.h"
#include "Session/Workspace.h"

namespace {

QSet<QString> keysOf(const QStringList &texts)
{
    QSet<QString> keys;
    for (const QString &text : texts)
        keys.insert(promptKey(text));
    return keys;
}

/// The next page of recordings starts after the items of this one: unlike the prompts, they skip nothing.
Task<ListPage<StoryRecording>> recordingsAfter(Task<StorySourcePage<StoryRecording>> request, qint64 offset)
{
    StorySourcePage<StoryRecording> page = co_await request;
    const qint64 next = offset + page.items.size();
    co_return ListPage<StoryRecording>{std::move(page.items), page.more ? std::optional(next) : std::nullopt};
}

/// Leaves out the prompts that the story already has. Those listed already, or twice in the page, the list's store
/// leaves out itself; the next offset counts them all.
Task<ListPage<QString>> newPrompts(Task<ListPage<QString>> request, QSet<QString> existingKeys)
{
    ListPage<QString> page = co_await request;
    page.items.removeIf([&](const QString &prompt) { return existingKeys.contains(promptKey(prompt)); });
    co_return page;
}

} // namespace

QString promptKey(const QString &prompt)
{
    return trimmed(prompt).toLower();
}

QuestionImportModel::QuestionImportModel(
    Workspace &app, std::function<void()> dismiss, int capacity, QStringList existing, Insert onInsert)
    : SheetModel(app, std::move(dismiss)),
      capacity(capacity),
      m_existingKeys(keysOf(existing)),
      m_onInsert(std::move(onInsert))
{
    recordings.reset();
}

Task<ListPage<StoryRecording>> QuestionImportModel::recordingsPage(qint64 offset) const
{
    return recordingsAfter(app.api.repository.stories().recordings(offset), offset);
}

Task<ListPage<QString>> QuestionImportModel::promptsPage(StoryRecording recording, qint64 offset) const
{
    return newPrompts(byMore(app.api.repository.stories().prompts(recording, offset), offset), m_existingKeys);
}

bool QuestionImportModel::isSelected(const StoryRecording &recording) const
{
    const std::optional<StoryRecording> &selected = selectedRecording.value();
    return selected && selected->id == recording.id;
}

Phrase QuestionImportModel::error() const
{
    return prompts.error.value().isEmpty() ? recordings.error.value() : prompts.error.value();
}

void QuestionImportModel::dismissError()
{
    prompts.error = Phrase();
    recordings.error = Phrase();
}

void QuestionImportModel::loadMoreRecordings()
{
    if (recordings.loading.value() || recordings.loadingMore.value() || !recordings.hasMore())
        return;
    prompts.error = Phrase();
    recordings.loadMore();
}

void QuestionImportModel::pick(const StoryRecording &recording)
{
    selectedRecording = recording;
    selectedPrompts = QSet<QString>();
    // A page of the recording shown before, or of this one, that is still on its way is dropped with the list.
    prompts.clear();
    recordings.error = Phrase();
    prompts.reset(recording);
}

void QuestionImportModel::loadMorePrompts()
{
    if (prompts.loading.value() || prompts.loadingMore.value() || !prompts.hasMore())
        return;
    recordings.error = Phrase();
    prompts.loadMore();
}

void QuestionImportModel::toggle(const QString &prompt)
{
    QSet<QString> ticked = selectedPrompts.value();
    if (ticked.contains(prompt))
        ticked.remove(prompt);
    else if (ticked.size() < capacity && prompts.store.contains(promptKey(prompt)))
        ticked.insert(prompt);
    else
        return;
    selectedPrompts = ticked;
}

void QuestionImportModel::importChosen()
{
    QStringList chosen;
    for (const QString &prompt : prompts.items().value()) {
        if (isTicked(prompt))
            chosen.append(prompt);
    }
    if (chosen.isEmpty())
        return;
    m_onInsert(chosen);
    dismiss();
}
