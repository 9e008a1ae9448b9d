#include "Screens/Chat/ChatBanners.h"

#include "Design/Kit.h"
#include "Screens/Chat/ChatModel.h"

using namespace ui;

namespace {

View notice(const View &mark, QProperty<QString> &message, const View &action = {})
{
    const View words = label(message).font(12.5).color(Theme::ink);
    const View close = dismissButton().onClick([&message] { message = QString(); });
    return bannerRow({mark, words, action, close}, 8).padding(14, 8).background(Theme::subtle, 10);
}

View banner(const QProperty<QString> &message, const View &content)
{
    return when(notEmpty(message), content.maxWidth(740).fillWidth(Align::Center).padding(24, 0, 24, 6));
}

} // namespace

View chatBanners(ChatModel *chat)
{
    ChatNotices &notices = chat->notices;
    const View openLibrary =
        secondaryButton(text("前往资料库 →", "Open Library →")).onClick([=] { chat->openStoredFiles(); });
    return group({
        banner(notices.errorMessage, dismissibleErrorBanner(notices.errorMessage)),
        banner(notices.infoMessage, notice(icon("info.circle.fill").color(Theme::muted), notices.infoMessage)),
        banner(notices.storeNoticeMessage,
            notice(icon("checkmark.circle.fill").color(Theme::success), notices.storeNoticeMessage, openLibrary)),
    });
}
