#pragma once

#include "Design/Kit/View.h"
#include "Design/Theme.h"

#include <QMargins>

namespace ui {

/// What a banner says: something went wrong, something to know, or something that was done.
enum class BannerKind { error, information, notice };

struct Banner {
    BannerKind kind = BannerKind::error;
    /// Shown while it is not empty; the banner's cross empties it.
    Binding<QString> message;
    /// An optional button beside the words.
    Text actionTitle{};
    Action action{};
    /// Runs after the cross has emptied the message.
    Action onDismiss{};
};

/// Around each banner of a page's stack, wherever the stack stands: the page's side margins, and half the usual gap
/// above and below, so that banners stand the usual gap apart.
inline constexpr QMargins pageBannerMargins{
    Theme::Space::page, Theme::Space::tight, Theme::Space::page, Theme::Space::tight};

struct BannerStackOptions {
    /// Around each banner that is shown.
    QMargins margins{};
    /// The banners are no wider than this, and centred.
    int maxWidth = unbounded;
    /// Runs as a banner appears, to bring it into sight for instance.
    Action onShown{};
};

/// A screen's lines of news, one per source, in the order given: each while its message has a text, so that an empty
/// stack takes no room. Errors have the error banner's look; information and notices share one look, with their own
/// symbol.
///
/// ```
/// bannerStack({{BannerKind::error, model->errorMessage}, {BannerKind::notice, model->infoMessage}})
/// ```
View bannerStack(QList<Banner> banners, BannerStackOptions options = {});

} // namespace ui
