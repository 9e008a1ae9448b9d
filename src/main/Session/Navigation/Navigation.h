#pragma once

#include "Core/TextRules.h"
#include "Services/DesktopAPI/DesktopContextFilePayload.h"
#include "Session/Navigation/Sections.h"

#include <QHash>
#include <QProperty>

class LiveOptions;

/// Which screen the main window shows, and the requests that screens make of one another.
///
/// A request sets its target, then renews its nonce, then changes the section. The screen that owns the target takes
/// each new nonce once (`takeRequests`), so the same request can be made twice. A nonce is empty until the first.
///
/// `goTo` and `goToLibrary` are the only writers of `section`, so that every way there collapses the right panel.
class Navigation {
public:
    using OptionalID = std::optional<QString>;

    explicit Navigation(LiveOptions &options) : m_options(options) {}

    QProperty<WorkspaceSection> section{WorkspaceSection::chat};
    QProperty<LiveSubTab> liveSubTab{LiveSubTab::live};
    QProperty<LibraryTab> libraryTab{LibraryTab::careerMemory};
    QProperty<LibraryDocsSubTab> libraryDocsSubTab{LibraryDocsSubTab::knowledge};
    QProperty<bool> sidebarCollapsed{false};
    /// The right panel covers the chat. Going anywhere ends that.
    QProperty<bool> rightPanelExpanded{false};

    /// None while a new chat is shown.
    QProperty<OptionalID> activeConversationID;
    /// Renewed by every choice of a conversation, even of the one that is active.
    QProperty<QString> conversationNonce{newUUID()};
    QProperty<QString> newChatNonce{newUUID()};

    QProperty<OptionalID> chatTargetJobID;
    QProperty<QString> chatSeedPrompt;
    QProperty<QString> chatSeedDesktopSource;
    QProperty<QList<DesktopContextFilePayload>> chatSeedDesktopFiles;
    QProperty<QString> chatSeedNonce;

    QProperty<OptionalID> libraryTargetDocID;

    QProperty<OptionalID> resumeTargetID;
    QProperty<QString> resumeTargetNonce;

    QProperty<OptionalID> interviewsTargetRecordingID;
    QProperty<bool> interviewsOpenRecordingsTab{false};
    QProperty<QString> interviewsTargetRecordingNonce;

    QProperty<OptionalID> prepTargetRecordingID;
    QProperty<QString> prepTargetNonce;

    QProperty<OptionalID> storyDraftSourceRecordingID;
    QProperty<OptionalID> storyDraftSourceDocumentID;
    QProperty<QString> storyDraftSourceNonce;

    void openSectionFromSidebar(WorkspaceSection chosen);

    void startNewChat();
    void selectConversation(const QString &id);
    void openChat(const OptionalID &jobID, const QString &prompt);
    void openChatWithDesktopContext(
        const QString &sourceName, const QList<DesktopContextFilePayload> &files, const QString &prompt);

    void openResumes(const OptionalID &id = {});
    void openLocalContext();
    void openKnowledgeDocument(const OptionalID &id = {});
    void openInterviewRecording(const QString &id);
    void openInterviewRecordings();
    void openQuestionCards(const OptionalID &recordingID = {});
    void openStoryDraftFromRecording(const QString &id);
    void openStoryDraftFromDocument(const QString &id);
    /// A given resume wins over the one that goes with the job.
    void openLiveInterview(const OptionalID &jobID = {}, const OptionalID &resumeID = {});

    /// Collapses the right panel and shows `destination`.
    void goTo(WorkspaceSection destination);
    /// The same for the library, on `tab`.
    void goToLibrary(LibraryTab tab);

    /// True once for each request made with `nonce`, whichever screen asks: for the screen that owns it.
    bool takeRequest(const QProperty<QString> &nonce);

protected:
    /// Forgets the leaving user's conversation, and drops the requests that no screen has taken.
    void forgetNavigation();

private:
    void seedChat(const OptionalID &jobID, const QString &prompt, const QString &sourceName,
        const QList<DesktopContextFilePayload> &files);
    void requestRecording(const OptionalID &id);
    void requestStoryDraft(const OptionalID &recordingID, const OptionalID &documentID);

    LiveOptions &m_options;
    QHash<const QProperty<QString> *, QString> m_takenRequests;
};
