#pragma once

#include "Core/Clock.h"
#include "Core/Observation.h"
#include "Core/TaskSlot.h"
#include "Domain/InterviewRecording.h"
#include "Domain/Job.h"
#include "Networking/UploadProgress.h"
#include "Screens/Recordings/RecordingTagStore.h"
#include "Screens/Shared/KeyedStore.h"
#include "Screens/Shared/ScreenModel.h"
#include "Services/Sound/DesktopAudioPlayer.h"
#include "Services/Sound/RecordedLiveAudio.h"
#include "Services/Sound/StandaloneAudioRecorder.h"

#include <QProperty>

/// The two ways in which the detail shows what the service made of a recording.
enum class TranscriptViewMode { notes, transcript };
Phrase title(TranscriptViewMode mode);

/// The interview recordings: those on the service, their tags on this computer, the selected one's detail, and the
/// audio that the user imports or records here.
class RecordingsModel : public ScreenModel {
public:
    static constexpr Duration selectionPollInterval = std::chrono::seconds(4);
    static constexpr Duration listPollInterval = std::chrono::seconds(6);

    explicit RecordingsModel(Workspace &app);
    ~RecordingsModel();

    DesktopAudioPlayer player;
    StandaloneAudioRecorder standaloneRecorder;
    RecordingTagStore tagStore;

    KeyedStore<InterviewRecording> store;
    /// In the service's order, with what was added here in front.
    QProperty<QList<InterviewRecording>> &recordings = store.items;
    QProperty<QList<Job>> jobs;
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

    QProperty<bool> captureSystemInStandalone{true};
    /// Whether the sound server offers the system audio; the choice is shown only then.
    QProperty<bool> canCaptureSystemAudio{false};
    QProperty<QString> importJobID;

    QProperty<bool> uploading{false};
    QProperty<UploadProgress> uploadProgress;
    QProperty<bool> loading{false};
    /// One of the detail's actions is running.
    QProperty<bool> busy{false};
    QProperty<QString> errorMessage;
    QProperty<QString> infoMessage;

    // What follows from the state.
    QStringList availableTags() const;
    QList<InterviewRecording> filteredRecordings() const;
    /// Whether `filteredRecordings` has any, found without sorting them.
    bool hasShownRecordings() const;
    std::optional<InterviewRecording> selectedRecording() const;
    bool hasInFlightRecordings() const;
    qsizetype count(const QString &tag) const;
    bool hasFilter() const { return selectedTagFilter.value() || !recordingSearch.value().isEmpty(); }
    bool canRecord() const;
    /// "Import Audio", or the percentage sent.
    Phrase importTitle() const;
    /// "Import Audio", or "Uploading 42%" while an upload runs: the words of the Import button, wherever it stands.
    static QString importTitle(bool uploading, const UploadProgress &progress);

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

    // Bringing audio in.
    void importRecordingFile();
    void importRecording(const QString &file);
    /// Takes the first supported file, or says what it wants.
    void importDropped(const QStringList &files);
    void startStandaloneRecording();
    void finishStandaloneRecording();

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

    // For tests: what the actions started.
    Task<> loadAll();
    Task<> refreshRecording(QString id, bool insertIfMissing);

private:
    /// What goes with an upload, fixed when the user starts it.
    struct Upload {
        QString requestID, ownerID, tag, title;
        std::optional<QString> jobID, channelMode;
    };

    static QString standaloneTitle();
    bool matches(const InterviewRecording &recording, const QString &query) const;
    Upload newUpload() const;
    std::optional<QString> userID() const;
    void setTags(const QString &recordingID, const QStringList &tags);
    void applyList(QList<InterviewRecording> fetched);
    void followPolls();

    Task<> fetchTarget(QString id);
    Task<> pollSelected(QString id);
    Task<> pollList();
    Task<> upload(QString file, Upload values);
    Task<> chooseFileToImport();
    Task<> importFile(QString file, Upload values);
    Task<> startRecording();
    Task<> uploadStandalone(RecordedLiveAudio audio, Upload values);
    Task<> deleteRecording(InterviewRecording recording);
    Task<> retryProcessing(InterviewRecording recording);
    Task<> extract(InterviewRecording recording);
    Task<> exportAudio(InterviewRecording recording);
    Task<> saveNotes(InterviewRecording recording);
    Task<> saveRoles(InterviewRecording recording, QMap<QString, QString> roles);
    Task<> checkSystemAudio();

    QProperty<bool> m_shown{false};
    std::optional<QString> m_standaloneRequestID;
    /// The recording that the selection poll follows, if any.
    std::optional<QString> m_followedID;
    Subscription m_selectionChanges;
    Subscription m_requests;
    Subscription m_tabRequests;
    Subscription m_revisions;
    Subscription m_selectionPollKey;
    Subscription m_listPollKey;
    TaskSlot m_load;
    TaskSlot m_recordingStart;
    TaskSlot m_selectionPoll;
    TaskSlot m_listPoll;
    TaskSlot m_systemAudioCheck;
};
