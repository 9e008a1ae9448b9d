#include "Session/Account/ConversationList.h"

Task<> ConversationList::refreshConversations()
{
    const std::optional<QString> asker = m_shared.userID;
    if (!asker) {
        conversations = QList<Conversation>();
        co_return;
    }
    const auto reply = co_await attempt(m_shared.api.repository.conversations());
    if (reply && m_shared.userID.value() == asker)
        conversations = *reply;
}
