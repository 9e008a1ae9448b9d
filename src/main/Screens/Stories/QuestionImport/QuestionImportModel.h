#pragma once

#include "Core/PagedList.h"
#include "Domain/StoryImport.h"
#include "Screens/Shared/SheetModel.h"

#include <QSet>

/// Two prompts are the same question when they differ only in case and in the white space at their ends.
QString promptKey(const QString &prompt);

struct ByPromptKey {
    QString operator()(const QString &prompt) const { return promptKey(prompt); }
};

/// Takes questions from one of the author's transcribed recordings into a round of a story. It writes nothing to the
/// service: the chosen prompts go to `onInsert`, and the rest is forgotten with the sheet.
class QuestionImportModel : public SheetModel {
public:
    using Insert = std::function<void(const QStringList &prompts)>;

    /// At most `capacity` prompts can be ticked; none that is in `existing` is offered.
    QuestionImportModel(
        Workspace &app, std::function<void()> dismiss, int capacity, QStringList existing, Insert onInsert);

    const int capacity;

    /// The recording whose prompts are listed. Once one is picked, one stays picked.
    QProperty<std::optional<StoryRecording>> selectedRecording;
    /// The ticked prompts, by their text as the service sent it.
    QProperty<QSet<QString>> selectedPrompts;

    int tickedCount() const { return int(selectedPrompts.value().size()); }
    int remainingSlots() const { return std::max(0, capacity - tickedCount()); }
    bool isTicked(const QString &prompt) const { return selectedPrompts.value().contains(prompt); }
    bool canToggle(const QString &prompt) const { return isTicked(prompt) || tickedCount() < capacity; }
    bool isSelected(const StoryRecording &recording) const;

    /// Why the last load of either list failed; empty once another load begins.
    Phrase error() const;
    void dismissError();

    void loadMoreRecordings();
    /// Lists the recording's prompts from the first page, with nothing ticked, whatever was under way.
    void pick(const StoryRecording &recording);
    void loadMorePrompts();
    void toggle(const QString &prompt);
    /// Hands the ticked prompts over in the order in which they are listed, and closes.
    void importChosen();

private:
    Task<ListPage<StoryRecording>> recordingsPage(qint64 offset) const;
    Task<ListPage<QString>> promptsPage(StoryRecording recording, qint64 offset) const;

    const QSet<QString> m_existingKeys;
    const Insert m_onInsert;

public:
    PagedList<StoryRecording> recordings{[this](std::monostate, qint64 offset) { return recordingsPage(offset); }};
    PagedList<QString, StoryRecording, ByPromptKey> prompts{
        [this](StoryRecording recording, qint64 offset) { return promptsPage(std::move(recording), offset); }};
};
