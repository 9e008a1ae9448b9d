#pragma once

#include "Core/TextRules.h"
#include "Services/DesktopAPI/DesktopContextFilePayload.h"
#include "Session/Navigation/Sections.h"

#include <QProperty>

class LiveOptions;

/// Which screen the main window shows, and the requests that screens make of one another.
///
/// A request sets its target, then renews its nonce, then changes the section. The screen that owns the target acts on
/// each new nonce, so the same request can be made twice.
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
    QProperty<QString> chatSeedNonce{newUUID()};

    QProperty<OptionalID> libraryTargetDocID;

    QProperty<OptionalID> resumeTargetID;
    QProperty<QString> resumeTargetNonce{newUUID()};

    QProperty<OptionalID> interviewsTargetRecordingID;
    QProperty<bool> interviewsOpenRecordingsTab{false};
    QProperty<QString> interviewsTargetRecordingNonce{newUUID()};

    QProperty<OptionalID> prepTargetRecordingID;
    QProperty<QString> prepTargetNonce{newUUID()};

    QProperty<OptionalID> storyDraftSourceRecordingID;
    QProperty<OptionalID> storyDraftSourceDocumentID;
    QProperty<QString> storyDraftSourceNonce{newUUID()};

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

private:
    void goTo(WorkspaceSection destination);
    void goToLibrary(LibraryTab tab);
    void seedChat(const OptionalID &jobID, const QString &prompt, const QString &sourceName,
        const QList<DesktopContextFilePayload> &files);
    void requestRecording(const OptionalID &id);
    void requestStoryDraft(const OptionalID &recordingID, const OptionalID &documentID);

    LiveOptions &m_options;
};
