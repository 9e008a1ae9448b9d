/*
 * Gathers the chat's messages into one stack of banners; a failed rename keeps its text in the
 * rename's own property, so it is listed apart from the notices.
 */
#include "Screens/Chat/ChatBanners.h"

#include "Design/Kit.h"
#include "Screens/Chat/ChatModel.h"

using namespace ui;

View chatBanners(ChatModel *chat)
{
    ChatNotices &notices = chat->notices;
    return bannerStack(
        {
            {BannerKind::error, notices.errorMessage},
            {BannerKind::error, chat->rename.failure},
            {BannerKind::information, notices.infoMessage},
            {BannerKind::notice, notices.storeNoticeMessage, text("前往资料库 →", "Open Library →"),
                [=] { chat->openStoredFiles(); }},
        },
        {.margins = pageBannerMargins, .maxWidth = Theme::Size::readingBanners});
}
