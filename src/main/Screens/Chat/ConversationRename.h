#pragma once

#include "Screens/Chat/State/ChatState.h"

/// Gives the active conversation another title.
class ConversationRename {
public:
    explicit ConversationRename(ChatState &chat);

    QProperty<bool> showRenamePopover{false};
    QProperty<QString> renameDraft;
    QProperty<bool> renamingConversation{false};

    bool canSubmit() const;

    void open();
    /// A failure goes to the error banner, and the popover stays open.
    void submitRenameConversation();

private:
    Task<> rename(QString id, QString title);

    ChatState &m_chat;
    Subscription m_leaving;
    TaskSlot m_request;
};
