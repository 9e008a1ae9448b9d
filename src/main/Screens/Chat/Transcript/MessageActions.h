#pragma once

#include "Screens/Chat/State/DesktopChatMessage.h"
#include "Screens/Shared/ConfirmedCopy.h"

#include <QProperty>
#include <QSet>

/// What the user has done to single messages. It is kept here because a row ends when it scrolls out of sight.
class MessageActions {
public:
    QProperty<QSet<QString>> expandedToolMessages;
    ConfirmedCopy clipboard;

    /// The list is open while a tool runs, and afterwards if the user opened it.
    bool showsToolsOf(const DesktopChatMessage &message) const;
    void toggleTools(const QString &messageID);
    /// An answer is copied as Markdown.
    void copyMessage(const DesktopChatMessage &message) { clipboard.copy(message.id, message.content); }
};
