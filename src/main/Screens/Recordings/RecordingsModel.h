#pragma once

#include "Core/Observation.h"
#include "Core/PagedList.h"
#include "Core/TaskSlot.h"
#include "Domain/InterviewRecording.h"
#include "Domain/Job.h"
#include "Screens/Recordings/RecordingImports.h"
#include "Screens/Recordings/RecordingPolls.h"
#include "Screens/Recordings/RecordingTagStore.h"
#include "Screens/Shared/ScreenModel.h"
#include "Services/Sound/DesktopAudioPlayer.h"

#include <QProperty>

/// The two ways in which the detail shows what the service made of a recording.
enum class TranscriptViewMode { notes, transcript };
Phrase title(TranscriptViewMode mode);

/// The interview recordings: those on the service, their tags on this computer and the selected one's detail. What the
/// user brings in is `imports`; `polls` follow what the service is still working on.
class RecordingsModel : public ScreenModel {
public:
    explicit RecordingsModel(Workspace &app);
    ~RecordingsModel();

    /// The user for whom the screen was built.
    const QString ownerID;

    DesktopAudioPlayer player;
    RecordingTagStore tagStore{ownerID};

    QProperty<std::optional<QString>> selectedRecordingID;
    /// A recording that another screen asked for, while it is being fetched.
    QProperty<std::optional<QString>> pendingTargetRecordingID;
    QProperty<std::optional<InterviewRecording>> recordingPendingDelete;

    QProperty<QString> recordingSearch;
    QProperty<std::optional<QString>> selectedTagFilter;
    QProperty<TranscriptViewMode> transcriptViewMode{TranscriptViewMode::notes};

    QProperty<bool> showTagEditor{false};
    QProperty<QString> customTagDraft;
    QProperty<bool> showSpeakerPopover{false};
    QProperty<QString> speakerRole1{u"interviewer"_s};
    QProperty<QString> speakerRole2{u"candidate"_s};

    /// One of the detail's actions is running.
    QProperty<bool> busy{false};
    /// Why an action failed. The lists' own failures are `recordings.error` and `jobs.error`.
    QProperty<Phrase> errorMessage;
    QProperty<Phrase> infoMessage;

    // What follows from the state.
    QStringList availableTags() const;
    QList<InterviewRecording> filteredRecordings() const;
    /// Whether `filteredRecordings` has any, found without sorting them.
    bool hasShownRecordings() const;
    std::optional<InterviewRecording> selectedRecording() const;
    bool hasInFlightRecordings() const;
    qsizetype count(const QString &tag) const;
    bool hasFilter() const { return selectedTagFilter.value() || !recordingSearch.value().isEmpty(); }

    static bool isInFlight(const InterviewRecording &recording);

    // The screen's life.
    void appeared();
    void disappeared();
    void applyTargetRecordingIfNeeded();

    // The list.
    void reload();
    void select(const QString &id);
    void closeDetail();
    void toggleTagFilter(const std::optional<QString> &tag);

    // The detail's actions.
    void refreshStatus(const QString &id);
    void retry(const InterviewRecording &recording);
    void extractCards(const InterviewRecording &recording);
    void exportOriginalAudio(const InterviewRecording &recording);
    void exportNotes(const InterviewRecording &recording);
    void requestDeletion(const InterviewRecording &recording) { recordingPendingDelete = recording; }
    void deletePendingRecording();
    void openQuestionCards(const InterviewRecording &recording);
    void writeStory(const InterviewRecording &recording);
    void editNotes(const InterviewRecording &recording);

    void openSpeakerRoles(const InterviewRecording &recording);
    void swapSpeakerRoles();
    void saveSpeakerRoles(const InterviewRecording &recording);

    void openTagEditor();
    void toggleTag(const QString &tag, const QString &recordingID);
    void addCustomTag(const QString &recordingID);
    void removeTag(const QString &tag, const QString &recordingID);

    /// The name offered when the audio is saved: the title, without what a file name cannot hold.
    static QString suggestedAudioName(const QString &title);
    static QString suggestedNotesName(const QString &title);

    /// Both lists from the service, and then the selection of what it no longer lists dropped.
    Task<> loadAll();
    /// One recording from the service, in place; listed first if `insertIfMissing`, which also reports a failure.
    Task<> refreshRecording(QString id, bool insertIfMissing);

    using ScreenModel::runToTheEnd;

private:
    bool matches(const InterviewRecording &recording, const QString &query) const;
    Task<ListPage<InterviewRecording>> listRecordings();

    Task<> fetchTarget(QString id);
    Task<> deleteRecording(InterviewRecording recording);
    Task<> retryProcessing(InterviewRecording recording);
    Task<> extract(InterviewRecording recording);
    Task<> exportAudio(InterviewRecording recording);
    Task<> saveNotes(InterviewRecording recording);
    Task<> saveRoles(InterviewRecording recording, QMap<QString, QString> roles);

    Subscription m_selectionChanges;
    Subscription m_requests;
    Subscription m_tabRequests;
    Subscription m_revisions;

public:
    /// In the service's order, with what was added here in front. A reply keeps the texts that the service's list
    /// leaves out but an earlier fetch brought, and the target that is still being fetched.
    PagedList<InterviewRecording> recordings{[this](std::monostate, qint64) { return listRecordings(); }};
    /// What an import can go with: the jobs of the user, `user->jobs`, which this screen only reads and reloads.
    PagedList<Job> &jobs;
    RecordingImports imports{*this};
    RecordingPolls polls{*this};

private:
    TaskSlot m_load;
};
