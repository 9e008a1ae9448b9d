/*
 * Decides whether a message shows its tool list, from its running tools and the set of opened ids.
 */
#include "Screens/Chat/Transcript/MessageActions.h"

#include "Core/Observation.h"

bool MessageActions::showsToolsOf(const DesktopChatMessage &message) const
{
    return message.hasRunningTool() || expandedToolMessages.value().contains(message.id);
}

void MessageActions::toggleTools(const QString &messageID)
{
    modify(expandedToolMessages, [&](QSet<QString> &expanded) {
        // remove() returns false for an absent id, so one lookup decides the toggle.
        if (!expanded.remove(messageID))
            expanded.insert(messageID);
    });
}
