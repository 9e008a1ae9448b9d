#pragma once

#include "Core/PagedList.h"
#include "Core/TaskSlot.h"
#include "Domain/InterviewRecording.h"
#include "Domain/Knowledge.h"
#include "Domain/StoryDraft.h"
#include "Domain/StoryImport.h"
#include "Screens/Shared/SheetModel.h"

#include <QProperty>

/// What the stories page opens the editor with.
struct StoryEditorInput {
    StoryDraft draft;
    std::optional<QString> storyID; ///< Absent for a new story.
    QList<qint64> tiers;
    qint64 creatorBps = 7000;
    std::optional<QString> reviewPolicy;
    std::optional<QString> initialRecordingID, initialDocumentID;
};

/// Writes a new story or edits one of the author's own, then saves it as a draft or submits it for review.
class StoryEditorModel : public SheetModel {
public:
    static constexpr qsizetype mostRounds = 10;

    StoryEditorModel(
        Workspace &app, std::function<void()> dismiss, StoryEditorInput input, std::function<void()> onSaved);

    QProperty<StoryDraft> draft;
    /// The story on the service, once saved: later saves update it rather than make another.
    QProperty<std::optional<QString>> storyID;
    QProperty<QList<qint64>> tiers;
    QProperty<qint64> creatorBps;
    QProperty<std::optional<QString>> reviewPolicy;

    QProperty<bool> busy{false};
    QProperty<bool> parsingSource{false};
    QProperty<Phrase> parseNotice;
    QProperty<Phrase> error;
    QProperty<bool> rightsConfirmed{true};
    /// The round whose questions are being imported.
    QProperty<std::optional<qsizetype>> importTarget;

    // The AI draft's pickers
    QProperty<bool> showAudioParsePicker{false};
    QProperty<bool> showDocParsePicker{false};
    /// What the pickers offer: the recordings whose transcript is done, and the documents that hold text.
    PagedList<InterviewRecording> parseableRecordings{
        [this](std::monostate, qint64) { return unpaged(completedRecordings()); }};
    PagedList<KnowledgeDoc> parseableDocs{[this](std::monostate, qint64) { return unpaged(documentsWithText()); }};
    const QProperty<QList<InterviewRecording>> &availableRecordings = parseableRecordings.items();
    const QProperty<QList<KnowledgeDoc>> &availableDocs = parseableDocs.items();
    QProperty<bool> loadingPickerSources{false};
    QProperty<Phrase> pickerError;

    /// The rounds' sizes: the form is laid out again only when they change, never for a key.
    QList<qsizetype> shape() const;
    QList<qint64> availablePriceTiers() const;
    bool canSave() const { return !busy.value() && !parsingSource.value(); }
    bool canSubmit() const { return canSave() && rightsConfirmed.value(); }

    void saveOnly();
    void saveAndSubmit();

    void addRound();
    void removeRound(qsizetype round);
    void addQuestion(qsizetype round);
    void removeQuestion(qsizetype round, qsizetype question);
    void insertImported(qsizetype round, const QStringList &prompts);
    QStringList existingPrompts() const;

    void openAudioPicker();
    void openDocumentPicker();
    void parseRecording(const QString &recordingID);
    void parseDocument(const QString &docID);

private:
    Task<> opening(std::optional<QString> recordingID, std::optional<QString> documentID);
    Task<> save(bool submitting);
    /// Saves the draft, and keeps what the service made of it.
    Task<InterviewStory> saveDraft();
    Task<> loadPickerSources(bool recordings);
    Task<QList<InterviewRecording>> completedRecordings() const;
    Task<QList<KnowledgeDoc>> documentsWithText() const;
    Task<> runParse(std::optional<QString> recordingID, std::optional<QString> documentID);
    bool hasRound(qsizetype round) const;
    void applyParsedResult(const StoryDraft &current, const StoryAudioParseResult &result);

    const std::function<void()> m_onSaved;
    TaskSlot m_opening, m_picker;
};
