#pragma once

#include "Screens/Chat/State/ChatAttachments.h"
#include "Screens/Chat/State/ChatContext.h"
#include "Screens/Chat/State/ChatConversation.h"
#include "Screens/Chat/State/ChatNotices.h"
#include "Screens/Chat/State/ModelChoice.h"

/// What the chat holds, by concern. The things that act on it, such as sending a turn, are given this.
struct ChatState {
    explicit ChatState(Workspace &workspace) : app(workspace) {}

    Workspace &app;
    ChatNotices notices;
    ModelChoice models;
    ChatContext context{app};
    /// The composer's text.
    QProperty<QString> draft;
    ChatAttachments attachments{notices};
    ChatConversation conversation{app, notices};
};
