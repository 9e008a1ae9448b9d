#pragma once

#include "Design/Engine/Element.h"
#include "Design/Engine/TextPlace.h"
#include "Design/Kit/Scrolling.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QVariantAnimation>

#include <functional>
#include <optional>

namespace ui {

class EdgeFade;
class TransientScrollBar;

/// What scroll views and lazy lists share: the position, the wheel and keys, a bar laid over the content, and
/// staying at the end while pinned.
class ScrollArea : public Element {
public:
    ScrollArea(Element *parent, Axis direction, ScrollOptions options);

    int position() const { return m_position; }
    int maximumPosition() const;
    /// Moves as the user would: it pins the area at the end and unpins it anywhere else.
    void scrollTo(int position);
    void scrollToEnd();
    void scrollToRow(const QString &key, std::optional<Align> anchor);

    /// Scrolls the areas around `widget` until it can be seen.
    static void bringIntoSight(const QWidget &widget);
    /// Keeps the text in sight where it is while `change` lays out again what `widget` shows: a long text that
    /// measures its lines after it was shown.
    static void keepInSight(const QWidget &widget, const std::function<void()> &change);

protected:
    struct Target {
        QString key;
        std::optional<Align> anchor;
    };

    /// The row that this layout has to bring into sight.
    const std::optional<Target> &target() const { return m_target; }
    Element *viewport() const { return m_viewport; }
    Axis direction() const { return m_direction; }
    int viewportLength() const;

    /// Places the content in the viewport, after telling its length through `setContentLength`.
    virtual void arrangeContent() = 0;
    /// `shift` is how far the content in sight has moved because of changes before it.
    void setContentLength(int length, int shift = 0);
    /// The position at which a stretch of the content is in sight.
    int positionShowing(int start, int length, std::optional<Align> anchor) const;
    void reveal(const QWidget &widget, std::optional<Align> anchor);
    /// Moves what is in sight by as far as the position changed since the content was last placed, before it is
    /// placed again: where nothing but a flat colour lies behind the content, the window copies what it painted
    /// rather than paint it again, and paints only what comes into sight.
    void carryContent();

private:
    void arrange(QRect bounds) final;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void glide(int distance);
    void glideToEnd();
    void setPinned(bool pinned);
    void updateBar(QRect bounds);
    bool isWithinScrollingPage() const;
    bool isSelecting() const;
    /// Remembers the text at the top of sight, as the viewport was last painted.
    void holdPlaceInSight();
    /// How far the text remembered lies from where it was, as the content is placed now.
    std::optional<int> heldPlaceShift();
    bool heldPlaceMoved();
    /// Moves the content so that the text remembered is where it was, once the content is placed.
    void keepHeldPlace();
    /// Lays out what the paint of the text in sight would lay out first, keeping that text where it is.
    void layOutSight();
    /// Whether what lies behind the viewport is one opaque colour all over it, which a copy of the picture keeps.
    bool liesOnFlatGround() const;

    Axis m_direction;
    ScrollOptions m_options;
    Element *m_viewport;
    EdgeFade *m_startFade;
    EdgeFade *m_endFade;
    TransientScrollBar *m_bar;
    int m_position = 0;
    int m_contentLength = 0;
    /// Where the content was last placed, and in a viewport of which size.
    int m_placedAt = 0;
    QSize m_placedIn;
    /// How far the content in sight moved since the last layout, to keep the text in sight in place.
    int m_movedInSight = 0;
    /// The text at the top of sight, and the top of its line in the viewport, while the position is not moved far.
    struct HeldPlace {
        QPointer<QWidget> text;
        int top = 0;
        /// Moved along by a scroll since it was taken, and taken anew at the top of sight once that is painted.
        bool carried = false;
    };
    std::optional<HeldPlace> m_held;
    bool m_holdsPlaceSoon = false;
    bool m_pinned = false;
    /// Set by `scrollToEnd`, whose target is only known after the next layout.
    bool m_seeksEnd = false;
    /// Whether the content was last placed beside a strip kept for the bar.
    bool m_leavesBarStrip = false;
    std::optional<Target> m_target;
    QVariantAnimation m_glide;
    int m_glideLeft = 0;
    /// How far short of the end a newly pinned area still is.
    QVariantAnimation m_arrival;
    /// Since the end of the last frame in which the content was carried.
    QElapsedTimer m_sinceCarried;
};

} // namespace ui
