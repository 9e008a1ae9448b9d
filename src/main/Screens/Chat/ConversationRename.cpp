/*
 * Runs a rename from opening the popover to storing the new title. Submitting starts one request,
 * which marks itself busy, sends the trimmed draft and closes the popover on success. Leaving the
 * conversation closes it too.
 */
#include "Screens/Chat/ConversationRename.h"

#include "Core/Activity.h"
#include "Core/TextRules.h"
#include "Session/Workspace.h"

ConversationRename::ConversationRename(ChatState &chat)
    : m_chat(chat), m_leaving(chat.conversation.leaving.connect([this] {
          showRenamePopover = false;
          failure = Phrase();
      }))
{}

bool ConversationRename::canSubmit() const
{
    return !renamingConversation && !isBlank(renameDraft.value());
}

void ConversationRename::open()
{
    renameDraft = m_chat.conversation.currentTitle();
    failure = Phrase();
    showRenamePopover = true;
}

void ConversationRename::submitRenameConversation()
{
    // While a request runs, canSubmit() is false, so a second submit does nothing.
    if (const std::optional<QString> id = m_chat.app.activeConversationID.value(); id && canSubmit())
        m_request.start(submit(*id, trimmed(renameDraft.value())));
}

Task<> ConversationRename::submit(QString id, QString title)
{
    const BusyScope busy(renamingConversation);
    co_await reportingTo(failure, rename(id, title));
}

Task<> ConversationRename::rename(QString id, QString title)
{
    const QString stored = co_await m_chat.app.api.repository.renameConversation(id, title);
    // The list gets the title that the repository returned, not the one typed. If the request
    // throws, neither this line nor the closing below is reached.
    m_chat.user->conversations.renamed(id, stored);
    showRenamePopover = false;
}
