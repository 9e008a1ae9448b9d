#pragma once

#include "Domain/StoryImport.h"
#include "Screens/Shared/PagedList.h"
#include "Screens/Shared/SheetModel.h"

#include <QProperty>
#include <QSet>

/// Two prompts are one when they differ only in letter case and the space around them.
struct PromptKey {
    QString operator()(const QString &prompt) const { return prompt.trimmed().toLower(); }
};

/// Takes question prompts from one of the author's transcribed recordings into a round of the story.
class RecordingImportModel : public SheetModel {
public:
    RecordingImportModel(Workspace &app, std::function<void()> dismiss, qsizetype capacity, QStringList existing,
        std::function<void(QStringList)> onInsert);

    const qsizetype capacity;
    QProperty<std::optional<StoryRecording>> selectedRecording;
    QProperty<QSet<QString>> selectedPrompts;

    qsizetype ticked() const { return selectedPrompts.value().size(); }
    qsizetype remaining() const { return std::max<qsizetype>(capacity - ticked(), 0); }
    bool isTicked(const QString &prompt) const { return selectedPrompts.value().contains(prompt); }
    bool canTick(const QString &prompt) const { return isTicked(prompt) || ticked() < capacity; }

    void loadMoreRecordings();
    /// Starts afresh from the recording's first page, whatever was on its way.
    void pick(const StoryRecording &recording);
    void loadMorePrompts();
    void toggle(const QString &prompt);
    void insert();

private:
    Task<ListPage<QString>> fetchPrompts(StoryRecording recording, qint64 offset) const;
    Task<ListPage<StoryRecording>> fetchRecordings(qint64 offset) const;

    const QSet<QString> m_existing;
    const std::function<void(QStringList)> m_onInsert;

public:
    PagedList<StoryRecording> recordings{[this](std::monostate, qint64 offset) { return fetchRecordings(offset); }};
    PagedList<QString, StoryRecording, PromptKey> prompts{
        [this](StoryRecording recording, qint64 offset) { return fetchPrompts(std::move(recording), offset); }};
};
