#pragma once

#include "Screens/Chat/State/ChatState.h"

/// Gives the active conversation another title.
class ConversationRename {
public:
    explicit ConversationRename(ChatState &chat);

    QProperty<bool> showRenamePopover{false};
    QProperty<QString> renameDraft;
    QProperty<bool> renamingConversation{false};
    /// Why the last rename failed; empty once one succeeds. The popover and the chat's banners both show it, the
    /// latter as a source of its own, so that a success clears it and nothing else.
    QProperty<Phrase> failure;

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
