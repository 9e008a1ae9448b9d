#include "Screens/Chat/Composer/ComposerCard.h"

#include "Design/Kit.h"
#include "Localisation/DesktopL10n.h"
#include "Screens/Chat/ChatModel.h"

using namespace ui;

namespace {

constexpr int sendControlSide = 34;

View textEntry(ChatModel *chat, bool welcome)
{
    const ComposerOptions options{
        .placeholder = DesktopL10n::text(u"chat.placeholder"_s,
            text("问问 AI 求职助手，或直接拖入桌面文件…", "Ask your AI career coach, or drop files here…")),
        .fontSize = 15,
        .minHeight = welcome ? 68 : 36,
        .maxHeight = welcome ? 168 : 136,
        .isDisabled = chat->turns.streaming,
        .onSubmit = [=] { chat->turns.send(); },
    };
    return composer(chat->draft, options).padding(4, 2, 4, 0).autofocus();
}

View stopButton(ChatModel *chat)
{
    return rectangle(Theme::ink, 2.5)
        .frame(11, 11)
        .frame(sendControlSide, sendControlSide)
        .background(Theme::surface, capsule)
        .border(Theme::border)
        .help(text("停止生成", "Stop"))
        .onClick([=] { chat->turns.stopStreaming(); });
}

View sendButton(ChatModel *chat)
{
    const Flag canSend = [=] { return chat->turns.canSend(); };
    return icon("arrow.up")
        .font(14, Weight::Bold)
        .color(either(canSend, Theme::primaryButtonInk, Theme::muted.opacity(0.7)))
        .frame(sendControlSide, sendControlSide)
        .background(either(canSend, Theme::accentButton, Theme::subtle), capsule)
        .help(text("发送", "Send"))
        .onClick([=] { chat->turns.send(); })
        .enabled(canSend);
}

} // namespace

View composerCard(ChatModel *chat, bool welcome)
{
    const View bottomBar = row({spacer(4), when(chat->turns.streaming, stopButton(chat), sendButton(chat))}).spacing(6);
    return column({textEntry(chat, welcome), bottomBar})
        .spacing(8)
        .padding(14, 12)
        .background(Theme::surface, 22)
        .border(
            either(chat->isDropTargeted, Theme::borderStrong, Theme::border), either(chat->isDropTargeted, 1.5, 1.0))
        .shadow(Theme::cardShadow, 14, 4);
}
