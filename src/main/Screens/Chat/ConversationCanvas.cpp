#include "Screens/Chat/ChatCanvases.h"

#include "Design/Kit.h"
#include "Screens/Chat/ChatModel.h"
#include "Screens/Chat/Composer/ComposerCard.h"
#include "Screens/Chat/Transcript/MessageRow.h"

using namespace ui;

namespace {

View jumpToBottomPill(ChatModel *chat)
{
    return row({
                   icon("arrow.down").font(11, Weight::Semibold),
                   label(text("回到底部", "Jump to Bottom")).font(11.5, Weight::Medium),
               })
        .spacing(5)
        .color(Theme::ink)
        .padding(12, 6)
        .background(Theme::surface, capsule)
        .border(Theme::border)
        .shadow(Theme::cardShadow, 6, 2)
        .onClick([=] { chat->conversation.isPinnedToBottom = true; });
}

View transcript(ChatModel *chat)
{
    QProperty<bool> &isPinned = chat->conversation.isPinnedToBottom;
    const auto describe = [=](Live<DesktopChatMessage> message) { return messageRow(chat, message); };
    const ListOptions options{
        .spacing = 24,
        .padding = {28, 12, 28, 36},
        .maxWidth = chatColumnWidth,
        .scroll = {.pinnedToBottom = isPinned},
    };
    return lazyList(chat->conversation.messages, describe, options)
        .overlay(when(isNot(isPinned), jumpToBottomPill(chat).padding(10)), Align::Bottom);
}

} // namespace

View activeConversationCanvas(ChatModel *chat)
{
    return column({
        transcript(chat),
        composerCard(chat, false).padding(28, 6, 28, 18).maxWidth(chatColumnWidth).fillWidth(Align::Center),
    });
}
