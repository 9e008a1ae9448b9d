#pragma once

#include "Domain/Chat.h"
#include "Session/SharedState.h"

/// The signed-in user's chats, as the sidebar lists them.
class ConversationList {
public:
    explicit ConversationList(SharedState &shared) : m_shared(shared) {}

    QProperty<QList<Conversation>> conversations;

    /// Never fails: the list then stays as it was.
    Task<> refreshConversations();

protected:
    void forgetConversations() { conversations = QList<Conversation>(); }

private:
    SharedState &m_shared;
};
