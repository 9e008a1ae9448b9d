#pragma once

#include "Screens/Chat/State/ChatAttachments.h"
#include "Screens/Chat/State/ChatContext.h"
#include "Screens/Chat/State/ChatConversation.h"
#include "Screens/Chat/State/ChatNotices.h"
#include "Screens/Chat/State/ModelChoice.h"
#include "Screens/Shared/ScreenModel.h"

/// What the chat holds, by concern. The things that act on it, such as sending a turn, are given this.
struct ChatState : ScreenModel {
    using ScreenModel::ScreenModel;

    ChatNotices notices;
    ModelChoice models;
    ChatContext context{app, *user};
    /// The composer's text.
    QProperty<QString> draft;
    ChatAttachments attachments{notices};
    ChatConversation conversation{app, *user, notices};

    /// Images are attached, and the chosen model cannot see.
    bool hasRefusedImages() const { return !attachments.attachedImages.value().isEmpty() && !models.acceptsImages(); }
    /// Whether anything but the draft and the skill is set for the next turn.
    bool hasTurnExtras() const
    {
        return attachments.hasSendable() || attachments.hasLocalFiles() || context.activeLinkedRightTab()
            || context.selectedJobLabel() || context.selectedResumeLabel();
    }
};
