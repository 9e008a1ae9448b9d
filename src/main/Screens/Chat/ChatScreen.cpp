/*
 * Lays out the chat page as a column of toolbar, banners and content. chatScreen obtains a model
 * through withModel and passes it to chatPage, which leaves the choice of content to flags that
 * read the conversation's state.
 */
#include "Screens/Chat/ChatScreen.h"

#include "Design/Kit.h"
#include "Screens/Chat/ChatBanners.h"
#include "Screens/Chat/ChatCanvases.h"
#include "Screens/Chat/ChatModel.h"
#include "Screens/Chat/ChatToolbar.h"
#include "Screens/Chat/WelcomeGlow.h"
#include "Screens/Shared/WithModel.h"

using namespace ui;

namespace {

View loadingIndicator()
{
    return spinner(Theme::Size::paneSpinner)
        .color(Theme::muted)
        .accessibleName(text("正在加载会话", "Loading conversation"))
        .fill();
}

DesktopDropOverlay dropInvitation()
{
    return {
        .icon = "tray.and.arrow.down",
        .title = text("松开以拖入文件或文件夹", "Drop Files or Folders Here"),
        .subtitle =
            text("支持 PDF、Word、Markdown、TXT、图片或整个文件夹；可直接对话提问，或一键存入 / AI 整理到资料库。",
                "Supports PDF, Word, Markdown, TXT, images, or folders. Ask AI directly or store into your Library in "
                "one click."),
    };
}

} // namespace

View chatPage(ChatModel *chat)
{
    const Flag isLoading = chat->conversation.loadingMessages;
    const Flag isWelcome = [=] { return chat->conversation.isFresh(); };
    // Loading is listed before the welcome, so the spinner wins even while the conversation still
    // counts as fresh. The transcript is what remains when neither flag holds.
    const View content =
        firstOf({{isLoading, loadingIndicator()}, {isWelcome, welcomeCanvas(chat)}}, activeConversationCanvas(chat));
    const View screen = column({minimalToolbar(chat), chatBanners(chat), content})
                            .fill()
                            .underlay(when(isWelcome, welcomeGlow()))
                            .background(Theme::background);
    // Wrapped around the finished screen, so that the toolbar and the banners take drops as well
    // as the content.
    return acceptFileDrops(
        screen, dropInvitation(), [=](const QStringList &paths) { chat->intake.handleDroppedURLs(paths); },
        chat->isDropTargeted);
}

View chatScreen(Workspace &app)
{
    return withModel(chatPage, app);
}
