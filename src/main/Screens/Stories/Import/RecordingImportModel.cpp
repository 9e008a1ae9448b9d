/*
 * Backs a two-list picker: the recordings start loading on construction, pick() loads the prompts
 * of one of them, toggle() ticks prompts up to `capacity`, and insert() hands the ticked ones over
 * and closes. Ticks are kept as the exact prompt text, while PromptKey decides which prompts the
 * story already has.
 */
#include "Screens/Stories/Import/RecordingImportModel.h"

#include "Core/Observation.h"
#include "Data/StoryRepository.h"
#include "Session/Workspace.h"

namespace {

QSet<QString> keysOf(const QStringList &texts)
{
    QSet<QString> keys;
    for (const QString &text : texts)
        keys.insert(PromptKey{}(text));
    return keys;
}

} // namespace

RecordingImportModel::RecordingImportModel(Workspace &app, std::function<void()> dismiss, qsizetype capacity,
    QStringList existing, std::function<void(QStringList)> onInsert)
    : SheetModel(app, std::move(dismiss)),
      capacity(capacity),
      m_existing(keysOf(existing)),
      m_onInsert(std::move(onInsert))
{
    recordings.reset();
}

Task<ListPage<StoryRecording>> RecordingImportModel::fetchRecordings(qint64 offset) const
{
    return byMore(app.api.repository.stories().recordings(offset), offset);
}

Task<ListPage<QString>> RecordingImportModel::fetchPrompts(StoryRecording recording, qint64 offset) const
{
    // byMore() works out the next offset before the filter below runs, so dropped prompts don't
    // shift it; a page can come back empty while more remain.
    ListPage<QString> page = co_await byMore(app.api.repository.stories().prompts(recording, offset), offset);
    // Prompts that the story already asks are left out; the list itself joins repeats by their key.
    page.items.removeIf([this](const QString &prompt) { return m_existing.contains(PromptKey{}(prompt)); });
    co_return page;
}

void RecordingImportModel::loadMoreRecordings()
{
    recordings.loadMore();
}

void RecordingImportModel::pick(const StoryRecording &recording)
{
    selectedRecording = recording;
    // Ticks from the recording shown before would otherwise still count against `capacity`.
    selectedPrompts = QSet<QString>();
    prompts.reset(recording);
}

void RecordingImportModel::loadMorePrompts()
{
    prompts.loadMore();
}

void RecordingImportModel::toggle(const QString &prompt)
{
    if (!canTick(prompt))
        return;
    modify(selectedPrompts, [&](QSet<QString> &ticked) {
        if (!ticked.remove(prompt))
            ticked.insert(prompt);
    });
}

void RecordingImportModel::insert()
{
    QStringList chosen;
    // Walks the list, not the set, because a QSet keeps no dependable order.
    for (const QString &prompt : prompts.items().value()) {
        if (isTicked(prompt))
            chosen.append(prompt);
    }
    if (chosen.isEmpty())
        return;
    m_onInsert(chosen);
    dismiss();
}
