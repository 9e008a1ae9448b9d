#pragma once

#include "Design/Kit/View.h"

namespace ui {

class ScrollArea;

/// A handle with which to move a scroll area or lazy list. Copies share it; it does nothing while none is shown.
class Scroller {
public:
    Scroller();

    void scrollToTop() const;
    void scrollToBottom() const;
    /// Brings the row with this key into sight: one of the lazy list, or of a `forEach` in the scroll area.
    void scrollTo(const QString &key, std::optional<Align> anchor = {}) const;

    void attach(ScrollArea *area) const;

private:
    struct Link;
    std::shared_ptr<Link> m_link;
};

struct ScrollOptions {
    bool indicator = true;
    /// While true the end stays in sight. Scrolling away clears it and scrolling back sets it; so may you.
    std::optional<Binding<bool>> pinnedToBottom{};
    std::optional<Scroller> scroller{};
};

/// Scrolls vertically and takes the room it is offered. Short content sits at the top.
View scroll(View content, ScrollOptions options = {});
/// Scrolls sideways, and is as tall as its content.
View horizontalScroll(View content, ScrollOptions options = {.indicator = false});
/// Scrolls in both directions. The content keeps its ideal size, and is centred while it fits.
View scrollBothWays(View content);

} // namespace ui
