#pragma once

#include "Core/TaskSlot.h"
#include "Screens/Chat/State/DesktopChatMessage.h"

#include <QProperty>
#include <QSet>

/// What the user has done to single messages. It is kept here because a row ends when it scrolls out of sight.
class MessageActions {
public:
    /// The message whose copy button shows its confirmation.
    QProperty<std::optional<QString>> copiedMessageID;
    QProperty<QSet<QString>> expandedToolMessages;

    /// The list is open while a tool runs, and afterwards if the user opened it.
    bool showsToolsOf(const DesktopChatMessage &message) const;
    void toggleTools(const QString &messageID);
    /// An answer is copied as Markdown.
    void copyMessage(const DesktopChatMessage &message);

private:
    Task<> confirmCopy(QString messageID);

    TaskSlot m_confirmation;
};
