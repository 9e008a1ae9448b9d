#pragma once

#include "Screens/Chat/State/ChatState.h"

/// Gives the active conversation another title.
class ConversationRename {
public:
    explicit ConversationRename(ChatState &chat);

    QProperty<bool> showRenamePopover{false};
    QProperty<QString> renameDraft;
    QProperty<bool> renamingConversation{false};
    /// Repeats the error banner, which the popover may cover.
    QProperty<QString> failure;

    bool canSubmit() const;

    void open();
    /// The popover stays open if this fails.
    void submitRenameConversation();

private:
    Task<> submit(QString id, QString title);
    Task<> rename(QString id, QString title);

    ChatState &m_chat;
    Subscription m_leaving;
    TaskSlot m_request;
};
