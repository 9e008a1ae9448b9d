#include "Session/Account/ConversationList.h"

#include "Core/Failure.h"

Task<> ConversationList::refreshConversations()
{
    const std::optional<QString> asker = m_shared.userID;
    if (!asker) {
        forgetConversations();
        co_return;
    }
    try {
        QList<Conversation> reply = co_await m_shared.api.repository.conversations();
        if (m_shared.userID.value() == asker) {
            conversations = std::move(reply);
            conversationsError = QString();
        }
    } catch (const std::exception &failure) {
        if (m_shared.userID.value() == asker)
            conversationsError = messageOf(failure);
    }
}
