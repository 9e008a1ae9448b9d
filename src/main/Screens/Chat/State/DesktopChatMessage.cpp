/*
 * Converts stored messages for the transcript and answers questions about their state. Tools,
 * previews and the interrupted flag are not set from storage and keep their defaults.
 */
#include "Screens/Chat/State/DesktopChatMessage.h"

#include <algorithm>

DesktopChatMessage DesktopChatMessage::from(const ChatMessage &stored)
{
    // A missing image list is treated as an empty one, so hasPhoto is false for both.
    const QStringList images = stored.imageUrls.value_or(QStringList());
    return {
        .id = stored.id,
        .role = stored.role,
        .content = stored.content,
        .hasPhoto = !images.isEmpty(),
        .imageUrls = images,
        .resumeAttachment = stored.resumeAttachment,
    };
}

bool DesktopChatMessage::isFromUser() const
{
    return role == u"user" || role == u"candidate";
}

bool DesktopChatMessage::hasRunningTool() const
{
    return std::ranges::any_of(tools, &DesktopChatTool::isRunning);
}

bool DesktopChatMessage::receivedNothing() const
{
    // A tool call counts as something received, even before any text arrives.
    return content.isEmpty() && imageUrls.isEmpty() && tools.isEmpty();
}

bool DesktopChatMessage::operator==(const DesktopChatMessage &other) const
{
    // Each field that should cause a redraw when it changes has to be compared here.
    return id == other.id && role == other.role && content == other.content && tools == other.tools
        && interrupted == other.interrupted && hasPhoto == other.hasPhoto
        && localPreviews.size() == other.localPreviews.size() && imageUrls == other.imageUrls
        && resumeAttachment == other.resumeAttachment;
}
