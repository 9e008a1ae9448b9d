#include "Screens/Chat/ChatScreen.h"

#include "Design/Kit.h"
#include "Screens/Chat/ChatBanners.h"
#include "Screens/Chat/ChatCanvases.h"
#include "Screens/Chat/ChatModel.h"
#include "Screens/Chat/ChatToolbar.h"

using namespace ui;

namespace {

View loadingIndicator()
{
    return spinner(24).color(Theme::muted).accessibleName(text("正在加载会话", "Loading conversation")).fill();
}

} // namespace

View chatScreen(ChatModel *chat)
{
    const Flag isLoading = chat->conversation.loadingMessages;
    const Flag isWelcome = [=] { return !isLoading() && chat->conversation.isEmpty(); };
    const View content =
        firstOf({{isLoading, loadingIndicator()}, {isWelcome, welcomeCanvas(chat)}}, activeConversationCanvas(chat));
    return column({minimalToolbar(chat), chatBanners(chat), content})
        .fill()
        .underlay(when(isWelcome, welcomeGlow()))
        .background(Theme::background);
}

View chatScreen(Workspace &app)
{
    return [&app] {
        const auto chat = std::make_shared<ChatModel>(app);
        return chatScreen(chat.get()).owning(chat);
    };
}
