#pragma once

#include "Domain/Chat.h"
#include "Session/SharedState.h"

/// The signed-in user's chats, as the sidebar lists them.
class ConversationList {
public:
    explicit ConversationList(SharedState &shared) : m_shared(shared) {}

    /// Why the list could not be loaded the last time; empty once a load succeeds. The list stays as it was.
    QProperty<QString> conversationsError;
    QProperty<QList<Conversation>> conversations;

    /// Never fails: a failure goes to `conversationsError`.
    Task<> refreshConversations();

protected:
    void forgetConversations()
    {
        conversations = QList<Conversation>();
        conversationsError = QString();
    }

private:
    SharedState &m_shared;
};
