/*
 * Carries out every change of screen and posts the requests that screens make of one another. The
 * public methods mostly hand over to a few helpers that write the target, renew its nonce and end
 * in goTo(). takeRequest() compares a nonce with the one last taken, which is how a request is
 * served once. Because targets are written before nonces, whoever reacts to a nonce reads a
 * complete request.
 */
#include "Session/Navigation/Navigation.h"

#include "Session/Live/LiveOptions.h"

void Navigation::openSectionFromSidebar(WorkspaceSection chosen)
{
    // Three entries do not lead to the section they name: chat begins a new conversation, prep
    // opens the library's cards and tools opens the jobs.
    switch (chosen) {
    case WorkspaceSection::chat:
        return startNewChat();
    case WorkspaceSection::prep:
        return goToLibrary(LibraryTab::cards);
    case WorkspaceSection::tools:
        return goTo(WorkspaceSection::jobs);
    default:
        return goTo(chosen);
    }
}

void Navigation::startNewChat()
{
    activeConversationID = std::nullopt;
    // If a new chat is already shown, neither the conversation nor the section changes, so the
    // nonce is the only sign of the request.
    newChatNonce = newUUID();
    goTo(WorkspaceSection::chat);
}

void Navigation::selectConversation(const QString &id)
{
    activeConversationID = id;
    conversationNonce = newUUID();
    goTo(WorkspaceSection::chat);
}

void Navigation::openChat(const OptionalID &jobID, const QString &prompt)
{
    // The empty source and file list replace those of an earlier request with desktop context,
    // which would otherwise go along with this prompt.
    seedChat(jobID, prompt, {}, {});
}

void Navigation::openChatWithDesktopContext(
    const QString &sourceName, const QList<DesktopContextFilePayload> &files, const QString &prompt)
{
    seedChat(std::nullopt, prompt, sourceName, files);
}

void Navigation::openResumes(const OptionalID &id)
{
    resumeTargetID = id;
    resumeTargetNonce = newUUID();
    goTo(WorkspaceSection::resumes);
}

void Navigation::openLocalContext()
{
    libraryDocsSubTab = LibraryDocsSubTab::localContext;
    goToLibrary(LibraryTab::documents);
}

void Navigation::openKnowledgeDocument(const OptionalID &id)
{
    libraryTargetDocID = id;
    libraryDocsSubTab = LibraryDocsSubTab::knowledge;
    goToLibrary(LibraryTab::documents);
}

void Navigation::openInterviewRecording(const QString &id)
{
    requestRecording(id);
}

void Navigation::openInterviewRecordings()
{
    // Passing no id overwrites the target of an earlier request, so that recording is not opened
    // again.
    requestRecording(std::nullopt);
}

void Navigation::openQuestionCards(const OptionalID &recordingID)
{
    prepTargetRecordingID = recordingID;
    prepTargetNonce = newUUID();
    goToLibrary(LibraryTab::cards);
}

void Navigation::openStoryDraftFromRecording(const QString &id)
{
    requestStoryDraft(id, std::nullopt);
}

void Navigation::openStoryDraftFromDocument(const QString &id)
{
    requestStoryDraft(std::nullopt, id);
}

void Navigation::openLiveInterview(const OptionalID &jobID, const OptionalID &resumeID)
{
    liveSubTab = LiveSubTab::live;
    // The job is chosen before the resume is set, so that a resume given by the caller is the last
    // one written. An empty resume id is treated like none and leaves the current choice.
    if (jobID)
        m_options.chooseJob(*jobID);
    if (resumeID && !resumeID->isEmpty())
        m_options.resume = *resumeID;
    goTo(WorkspaceSection::live);
    m_options.startRefresh();
}

void Navigation::goTo(WorkspaceSection destination)
{
    // Collapsed before the section changes, so that whatever reacts to the new section finds the
    // panel closed already.
    rightPanelExpanded = false;
    section = destination;
}

void Navigation::goToLibrary(LibraryTab tab)
{
    libraryTab = tab;
    goTo(WorkspaceSection::library);
}

bool Navigation::takeRequest(const QProperty<QString> &nonce)
{
    // Requests are told apart by the address of their nonce property, so callers must pass the
    // member itself and not a copy. If the nonce is "a", the first call returns true and the next
    // false; once it is renewed to "b", a call returns true again.
    if (nonce.value().isEmpty() || m_takenRequests.value(&nonce) == nonce.value())
        return false;
    m_takenRequests.insert(&nonce, nonce.value());
    return true;
}

void Navigation::forgetNavigation()
{
    activeConversationID = std::nullopt;
    // Marking the present nonces as taken drops the open requests without changing a property that
    // screens observe. A nonce that is still empty can be entered too, since takeRequest() refuses
    // empty ones anyway.
    for (const QProperty<QString> *nonce :
        {&chatSeedNonce, &resumeTargetNonce, &interviewsTargetRecordingNonce, &prepTargetNonce, &storyDraftSourceNonce})
        m_takenRequests.insert(nonce, nonce->value());
}

void Navigation::seedChat(const OptionalID &jobID, const QString &prompt, const QString &sourceName,
    const QList<DesktopContextFilePayload> &files)
{
    chatTargetJobID = jobID;
    chatSeedPrompt = prompt;
    chatSeedDesktopSource = sourceName;
    chatSeedDesktopFiles = files;
    // Renewed only after all four values are set, and renewed even if they equal the previous
    // ones, so the same prompt can be seeded twice.
    chatSeedNonce = newUUID();
    goTo(WorkspaceSection::chat);
}

void Navigation::requestRecording(const OptionalID &id)
{
    interviewsTargetRecordingID = id;
    interviewsOpenRecordingsTab = true;
    interviewsTargetRecordingNonce = newUUID();
    goToLibrary(LibraryTab::recordings);
}

void Navigation::requestStoryDraft(const OptionalID &recordingID, const OptionalID &documentID)
{
    // Both sources are written each time, one of them as none, so a recording from an earlier
    // request cannot remain beside a newly chosen document.
    storyDraftSourceRecordingID = recordingID;
    storyDraftSourceDocumentID = documentID;
    storyDraftSourceNonce = newUUID();
    goTo(WorkspaceSection::stories);
}
