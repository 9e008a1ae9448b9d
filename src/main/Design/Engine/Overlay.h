#pragma once

#include "Design/Engine/Host.h"

#include <QVariantAnimation>

namespace ui {

/// Covers a window to show one card above its content: a sheet, or a popover beside an anchor. It keeps the pointer
/// and the keyboard from what lies behind it, and gives the focus back when it goes.
///
/// Being part of the window, it needs no compositor for its corners and shadow, and input methods work in it.
class Overlay final : public Host {
public:
    /// Where a popover points: an area of a widget.
    struct Anchor {
        QPointer<Element> element;
        /// The element's surface if not given.
        std::optional<QRect> area{};
        Placement placement = Placement::Below;
    };

    /// A sheet if there is no anchor. `dismiss` is called for Escape and for clicks beside a popover.
    Overlay(QWidget &window, const View &card, std::optional<Anchor> anchor, Action dismiss);
    ~Overlay() override;

    /// Whether it shows a sheet rather than a popover.
    bool isSheet() const { return !m_anchor; }
    /// Whether `widget` lies in a sheet.
    static bool isInSheet(const QWidget &widget);

    /// The window's topmost overlay, or else the window.
    static QWidget &frontOf(QWidget &window);
    /// Where on the screen the window's topmost sheet is; empty if it has none.
    static QRect sheetAreaOf(const QWidget &window);

private:
    void arrange(QRect bounds) override;
    bool drawsContent() const override { return !m_anchor; }
    void paintContent(QPainter &painter, const QRect &bounds) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool handleKey(const QKeyEvent &event);

    QSize cardSize(QSize room);
    /// In screen coordinates.
    QRect anchorArea() const;
    bool needsOwnWindow(const QWidget &window);
    void takeFocus();
    void followAnchor();
    void enter();

    std::optional<Anchor> m_anchor;
    Action m_dismiss;
    Element *m_card;
    QPointer<QWidget> m_previousFocus;
    bool m_previousFocusShown = false;
    /// How far a sheet has come in, from 0 to 1.
    double m_entered = 1;
    QVariantAnimation m_entrance;
};

} // namespace ui
