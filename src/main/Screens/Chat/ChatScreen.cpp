#include "Screens/Chat/ChatScreen.h"

#include "Design/Kit.h"
#include "Screens/Chat/ChatBanners.h"
#include "Screens/Chat/ChatCanvases.h"
#include "Screens/Chat/ChatModel.h"
#include "Screens/Chat/ChatToolbar.h"

using namespace ui;

namespace {

View contentArea(ChatModel *chat)
{
    const View loading = spinner(24).color(Theme::muted).accessibleName(text("正在加载会话", "Loading conversation"));
    return firstOf(
        {
            {chat->conversation.loadingMessages, loading.fill()},
            {[=] { return chat->conversation.isEmpty(); }, welcomeCanvas(chat)},
        },
        activeConversationCanvas(chat));
}

} // namespace

View chatScreen(ChatModel *chat)
{
    return column({minimalToolbar(chat), chatBanners(chat), contentArea(chat)}).fill().background(Theme::background);
}

View chatScreen(Workspace &app)
{
    return [&app] {
        const auto chat = std::make_shared<ChatModel>(app);
        return chatScreen(chat.get()).owning(chat);
    };
}
