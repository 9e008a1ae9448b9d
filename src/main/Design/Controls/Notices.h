#pragma once

#include "Design/Icons/Artwork.h"
#include "Design/Kit/View.h"

namespace ui {

/// A capsule with the label of `text` in the colours of `status`.
View statusPill(Text text, Text status);
View statusPill(Text status);
/// A capsule with `words` as they are, in the colours of `status`.
View wordedPill(Text words, Text status);

struct EmptyState {
    /// Not drawn: it picks the artwork when none is given.
    QString icon{};
    Text title{};
    Text subtitle{};
    std::optional<DesktopEmptyArtwork> artwork{};
    bool compact = false;
    Text actionTitle{};
    Action action{};
    /// Why the load of what is empty failed, which a banner tells. While it says anything the placeholder is absent:
    /// a failed load is not an empty list.
    Text failure{};
};
/// The centred placeholder of an empty list or pane.
View emptyState(EmptyState state);

/// The small cross at the end of a banner. Add `.onClick`.
View dismissButton();

struct ErrorBannerOptions {
    Text actionTitle{};
    Action action{};
    Action dismiss{};
};
/// Absent while the message is empty.
View errorBanner(Text message, ErrorBannerOptions options = {});
/// An error banner whose close button empties the message.
View dismissibleErrorBanner(Binding<QString> message);

/// One line of news under a form, such as why it failed: announced as it appears, and absent while it is empty.
View noticeLine(Text message, double size, Paint color = Theme::danger);

/// Confirms that something was done. Absent while the message is empty; its close button empties it.
View infoBanner(Binding<QString> message);

} // namespace ui
