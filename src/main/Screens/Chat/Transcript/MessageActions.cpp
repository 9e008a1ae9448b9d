#include "Screens/Chat/Transcript/MessageActions.h"

#include "Core/Clock.h"
#include "Core/Observation.h"
#include "Platform/Clipboard.h"

namespace {

constexpr Duration confirmationTime = 2s;

} // namespace

bool MessageActions::showsToolsOf(const DesktopChatMessage &message) const
{
    return message.hasRunningTool() || expandedToolMessages.value().contains(message.id);
}

void MessageActions::toggleTools(const QString &messageID)
{
    modify(expandedToolMessages, [&](QSet<QString> &expanded) {
        if (!expanded.remove(messageID))
            expanded.insert(messageID);
    });
}

void MessageActions::copyMessage(const DesktopChatMessage &message)
{
    copyToClipboard(message.content);
    m_confirmation.start(confirmCopy(message.id));
}

Task<> MessageActions::confirmCopy(QString messageID)
{
    copiedMessageID = messageID;
    co_await sleepFor(confirmationTime);
    copiedMessageID = std::nullopt;
}
