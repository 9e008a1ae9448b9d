/*
 * Lays out a conversation under way, with the scrolling transcript above and the composer card
 * below. Both are limited to the same column width, so their edges follow one another as the
 * window grows.
 */
#include "Screens/Chat/ChatCanvases.h"

#include "Design/Kit.h"
#include "Screens/Chat/ChatModel.h"
#include "Screens/Chat/Composer/ComposerCard.h"
#include "Screens/Chat/Transcript/MessageRow.h"

using namespace ui;

namespace {

View transcript(ChatModel *chat)
{
    // Held by reference because the list and the jump pill must work on the conversation's own
    // property; with a copy, resetting it when the user leaves would not reach them.
    QProperty<bool> &isPinned = chat->conversation.isPinnedToBottom;
    const auto describe = [=](Live<DesktopChatMessage> message) { return messageRow(chat, message); };
    const ListOptions options{
        .spacing = Theme::Space::page,
        .padding = {Theme::Space::wide, Theme::Space::medium, Theme::Space::wide, Theme::Space::spacious},
        .maxWidth = chatColumnWidth,
        .scroll = {.pinnedToBottom = isPinned},
        // A message keeps its text's selection.
        .handsRowsOn = false,
    };
    return lazyList(chat->conversation.messages, describe, options).overlay(jumpToBottomPill(isPinned), Align::Bottom);
}

} // namespace

View activeConversationCanvas(ChatModel *chat)
{
    return column({
        transcript(chat),
        composerCard(chat, false)
            .padding(Theme::Space::wide, Theme::Space::snug, Theme::Space::wide, Theme::Space::pane)
            .maxWidth(chatColumnWidth)
            .fillWidth(Align::Center),
    });
}
