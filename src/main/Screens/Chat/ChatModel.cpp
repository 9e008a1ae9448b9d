/*
 * Keeps the chat in step with the workspace. Observers turn a changed conversation or nonce into
 * loading a conversation, returning to the welcome state or filling the composer from seeds. The
 * constructor subscribes first and then follows the conversation that is already active.
 */
#include "Screens/Chat/ChatModel.h"

#include "Core/TextRules.h"
#include "Screens/Shared/Handoffs.h"
#include "Session/Workspace.h"

namespace {

/// The property's value, which it then no longer has.
template <class T> T take(QProperty<T> &property)
{
    // Reading also clears, so a seed counts once: a later nonce finds an empty value and leaves
    // the composer alone.
    T value = property.value();
    property.setValue(T());
    return value;
}

} // namespace

ChatModel::ChatModel(Workspace &workspace) : ChatState(workspace)
{
    m_subscriptions = {
        observe(app.activeConversationID, [this] { followActiveConversation(); }),
        observe(app.conversationNonce, [this] { followActiveConversation(); }),
        observe(app.newChatNonce, [this] { resetToWelcome(); }),
        conversation.leaving.connect([this] { modelPicker.isOpen = false; }),
    };
    loadCatalogs();
    followActiveConversation();
    // Comes after followActiveConversation, whose resetToWelcome clears the attachments and would
    // wipe files that takeSeeds had already put there.
    m_subscriptions.push_back(takeRequests(app, app.chatSeedNonce, [this] { takeSeeds(); }));
}

void ChatModel::toggleShortcut(const QString &skillID, const QString &prompt)
{
    context.selectedSkillID = context.selectedSkillID.value() == skillID ? QString() : skillID;
    if (isBlank(draft.value()))
        draft = prompt;
}

void ChatModel::openStoredFiles()
{
    app.openKnowledgeDocument(notices.lastStoredFolderID.value());
    notices.storeNoticeMessage = Phrase();
}

void ChatModel::loadCatalogs()
{
    m_catalogLoads.cancel();
    m_catalogLoads.start(models.loadCatalog(&app.api));
    user->jobs.startRefresh();
}

void ChatModel::followActiveConversation()
{
    // The ID and the nonce both lead here, so one conversation can be announced twice; comparing
    // it with loadedConversationID avoids loading it again.
    const std::optional<QString> active = app.activeConversationID.value();
    if (!active)
        resetToWelcome();
    else if (active != conversation.loadedConversationID.value())
        conversation.loadConversation(*active);
}

void ChatModel::resetToWelcome()
{
    conversation.leave();
    attachments.clear();
    notices.clear();
}

void ChatModel::takeSeeds()
{
    if (const std::optional<QString> jobID = take(app.chatTargetJobID))
        context.selectedJobID = *jobID;
    if (const QString prompt = take(app.chatSeedPrompt); !prompt.isEmpty())
        draft = prompt;
    if (const QList<DesktopContextFilePayload> files = take(app.chatSeedDesktopFiles); !files.isEmpty())
        attachments.replaceLocalFiles(take(app.chatSeedDesktopSource), files);
}
