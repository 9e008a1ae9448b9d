/*
 * Draws menus, menu bars, tooltips and scroll bars in the theme's colours and leaves the rest to
 * DialogStyle. Each override handles its own cases and passes others to the base class. Measuring
 * and painting share the constants at the top, so a menu row sized in sizeFromContents has the
 * room that drawMenuItem uses. The scroll bar's geometry comes from one function, both for Qt's
 * queries and for drawing the thumb.
 */
#include "Design/DesktopStyle.h"

#include "Core/Literals.h"
#include "Design/DesktopAppearance.h"
#include "Design/Icons/Glyphs.h"
#include "Design/TextLines.h"
#include "Design/Theme.h"

#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>

namespace {

constexpr int scrollBarExtent = 11;
constexpr int shortestThumb = 32;
constexpr int menuRowHeight = 28;
constexpr int menuSeparatorHeight = 9;
constexpr int menuMarkWidth = 26;
constexpr int menuTrailingRoom = 12;
constexpr int menuShortcutGap = 24;

/// "&&" is an ampersand and "&F" an F. Matched by hand: a first regular expression matched on the main thread would
/// wait for whatever library is loading on another, as the first frame paints the menu bar.
QString withoutMnemonic(const QString &title)
{
    QString shown;
    shown.reserve(title.size());
    for (qsizetype i = 0; i < title.size(); ++i) {
        // Skipping the ampersand and taking the next character unseen turns "R&&D" into "R&D". One
        // at the very end or before a line break has nothing to mark and is kept.
        if (title[i] == u'&' && i + 1 < title.size() && title[i + 1] != u'\n')
            ++i;
        shown.append(title[i]);
    }
    return shown;
}

void drawMenuItem(QPainter &painter, const QStyleOptionMenuItem &item)
{
    const QRect area = item.rect;
    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
        painter.fillRect(area.x() + 6, area.center().y(), area.width() - 12, 1, Theme::border.resolve());
        return;
    }
    const bool enabled = item.state.testFlag(QStyle::State_Enabled);
    if (enabled && item.state.testFlag(QStyle::State_Selected))
        drawRounded(painter, area, 6, Theme::subtle);

    const QColor ink = (enabled ? Theme::ink : Theme::ink.opacity(0.4)).resolve();
    const QRectF mark(area.x() + 7, area.center().y() - 5, 12, 12);
    if (item.checked)
        paintGlyph(painter, mark, u"checkmark"_s, ink, QFont::DemiBold);
    // Puts the arrow in the mirror place of the check mark: in a row 200 wide the mark spans 7 to
    // 19 and the arrow 181 to 193.
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu)
        paintGlyph(painter, mark.translated(area.width() - menuMarkWidth, 0), u"chevron.right"_s, ink);

    const QRect words = area.adjusted(menuMarkWidth, 0, -menuTrailingRoom, 0);
    painter.save();
    painter.setFont(item.font);
    painter.setPen(ink);
    // Qt puts a menu item's shortcut after a tab in its text: the part before it is the label, and
    // the rest is drawn at the right in a fainter colour.
    ui::paintLine(painter, words, withoutMnemonic(item.text.section(u'\t', 0, 0)));
    painter.setPen(Theme::muted.opacity(enabled ? 0.9 : 0.45).resolve());
    ui::paintLine(painter, words, item.text.section(u'\t', 1), Qt::AlignRight);
    painter.restore();
}

void drawMenuBarItem(QPainter &painter, const QStyleOptionMenuItem &item)
{
    painter.fillRect(item.rect, Theme::sidebar.resolve());
    if (item.state.testFlag(QStyle::State_Selected))
        drawRounded(painter, item.rect.adjusted(0, 2, 0, -2), 6, Theme::selectedNav);
    painter.save();
    painter.setPen(Theme::ink.opacity(0.86).resolve());
    ui::paintLine(painter, item.rect, withoutMnemonic(item.text), Qt::AlignHCenter);
    painter.restore();
}

/// A bar without buttons: a thumb, and the pages before and after it.
QRect scrollBarPart(const QStyleOptionSlider &bar, QStyle::SubControl part)
{
    const bool vertical = bar.orientation == Qt::Vertical;
    const int length = vertical ? bar.rect.height() : bar.rect.width();
    // Widened to 64 bits, since a difference of two ints plus a page can overflow; at least 1, as
    // it is divided by below.
    const qint64 whole = std::max<qint64>(1, qint64(bar.maximum) - bar.minimum + bar.pageStep);
    // In proportion to the page, but not too short to grab: a bar 400 long with a range of 0 to
    // 900 and a page of 100 gets a thumb of 40, and where the share is only 4 it gets 32. The
    // bar's own length caps it.
    const int thumb =
        std::min(length, std::max(shortestThumb, static_cast<int>(qint64(length) * bar.pageStep / whole)));
    // The thumb moves over what it leaves free: 360 in that example, so position 450 starts it at
    // 180.
    const int start =
        QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition, length - thumb, bar.upsideDown);
    const auto stretch = [&](int from, int size) {
        return vertical ? QRect(0, from, bar.rect.width(), size) : QRect(from, 0, size, bar.rect.height());
    };
    // The two pages and the thumb cover the bar without gap or overlap: 0 to 180, 180 to 220 and
    // 220 to 400 in the example. Other parts, such as arrow buttons, get an empty rectangle.
    switch (part) {
    case QStyle::SC_ScrollBarSlider:
        return stretch(start, thumb);
    case QStyle::SC_ScrollBarSubPage:
        return stretch(0, start);
    case QStyle::SC_ScrollBarAddPage:
        return stretch(start + thumb, length - start - thumb);
    case QStyle::SC_ScrollBarGroove:
        return stretch(0, length);
    default:
        return {};
    }
}

} // namespace

QPalette DesktopStyle::standardPalette() const
{
    QPalette palette(Theme::surface.resolve(), Theme::background.resolve());
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText,
             QPalette::ToolTipText}) {
        palette.setColor(role, Theme::ink.resolve());
        // Must follow the line above, which sets the role for every colour group, the disabled one
        // included.
        palette.setColor(QPalette::Disabled, role, Theme::ink.opacity(0.45).resolve());
    }
    palette.setColor(QPalette::Base, Theme::surface.resolve());
    palette.setColor(QPalette::AlternateBase, Theme::listPane.resolve());
    palette.setColor(QPalette::ToolTipBase, Theme::surface.resolve());
    palette.setColor(QPalette::PlaceholderText, Theme::placeholder.resolve());
    palette.setColor(QPalette::Highlight, Theme::textSelection.resolve());
    palette.setColor(QPalette::Link, Theme::brandAzure.resolve());
    return palette;
}

QIcon DesktopStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    // Every menu bar asks for its overflow arrow, and Qt would load all of its image plug-ins to read that.
    return icon == SP_ToolBarHorizontalExtensionButton ? QIcon() : DialogStyle::standardIcon(icon, option, widget);
}

void DesktopStyle::polish(QWidget *widget)
{
    // The base class goes first, so that what is set below has the last word.
    DialogStyle::polish(widget);
    if (qobject_cast<QScrollBar *>(widget)) {
        // The bar paints only its thumb, so what lies behind must be painted for it.
        widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
        widget->setCursor(Qt::ArrowCursor);
    } else if (qobject_cast<QMenu *>(widget) || widget->inherits("QTipLabel")) {
        widget->setAttribute(Qt::WA_TranslucentBackground); // For the rounded corners.
    }
}

int DesktopStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return scrollBarExtent;
    case PM_MenuHMargin:
    case PM_MenuVMargin:
    case PM_MenuBarHMargin:
    case PM_ToolTipLabelFrameWidth:
        return 5;
    case PM_MenuBarItemSpacing:
        return 0;
    default:
        return DialogStyle::pixelMetric(metric, option, widget);
    }
}

int DesktopStyle::styleHint(
    StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *data) const
{
    switch (hint) {
    case SH_ScrollBar_ContextMenu:
    case SH_UnderlineShortcut:
    case SH_ToolTip_Mask:
    case SH_DialogButtonBox_ButtonsHaveIcons:
        return 0;
    case SH_LineEdit_PasswordCharacter:
        return u'•';
    default:
        return DialogStyle::styleHint(hint, option, widget, data);
    }
}

QSize DesktopStyle::sizeFromContents(
    ContentsType type, const QStyleOption *option, const QSize &size, const QWidget *widget) const
{
    if (type == CT_MenuBarItem)
        return {size.width() + 20, menuRowHeight};
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (type != CT_MenuItem || !item)
        return DialogStyle::sizeFromContents(type, option, size, widget);
    // The text's width plus 26 for the mark, 24 before a shortcut and 12 at the end: 100 becomes
    // 162. The heights are fixed, whatever the font.
    return {size.width() + menuMarkWidth + menuShortcutGap + menuTrailingRoom,
        item->menuItemType == QStyleOptionMenuItem::Separator ? menuSeparatorHeight : menuRowHeight};
}

QRect DesktopStyle::subControlRect(
    ComplexControl control, const QStyleOptionComplex *option, SubControl part, const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    return control == CC_ScrollBar && bar ? scrollBarPart(*bar, part)
                                          : DialogStyle::subControlRect(control, option, part, widget);
}

void DesktopStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    // The panel's rounded border stands in for a menu's frame, so PE_FrameMenu draws nothing; the
    // corner between two scroll bars is left bare too.
    if (element == PE_PanelMenu || element == PE_PanelTipLabel)
        drawRounded(*painter, option->rect, element == PE_PanelMenu ? 9 : 6, Theme::surface, Theme::borderStrong);
    else if (element != PE_FrameMenu && element != PE_PanelScrollAreaCorner)
        DialogStyle::drawPrimitive(element, option, painter, widget);
}

void DesktopStyle::drawControl(
    ControlElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    // An item without the right option falls through to the base class. CE_MenuEmptyArea draws
    // nothing, which leaves the panel's background showing.
    if (element == CE_MenuItem && item)
        drawMenuItem(*painter, *item);
    else if (element == CE_MenuBarItem && item)
        drawMenuBarItem(*painter, *item);
    else if (element == CE_MenuBarEmptyArea)
        painter->fillRect(option->rect, Theme::sidebar.resolve());
    else if (element != CE_MenuEmptyArea)
        DialogStyle::drawControl(element, option, painter, widget);
}

void DesktopStyle::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !bar) {
        DialogStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // Nothing to scroll, so no thumb.
    if (bar->minimum == bar->maximum)
        return;
    // Must be in place before the colour is resolved and live until the thumb is drawn: it makes a
    // bar inside a widget fixed as dark or light use that appearance.
    const DesktopAppearance::Painting appearance(widget);
    constexpr ui::Color thumb = ui::Color::dynamic(0x73716B, 0xA6A49C);
    const bool active = bar->state.testAnyFlags(State_MouseOver | State_Sunken);
    const int inset = active ? 2 : 3;
    // On hover or press the thumb thickens from 5 to 7 of the bar's 11. The radius follows, 2.5 or
    // 3.5, half the thickness in both cases, so the ends stay round.
    const QRect area = scrollBarPart(*bar, SC_ScrollBarSlider).adjusted(inset, inset, -inset, -inset);
    drawRounded(*painter, area, scrollBarExtent / 2.0 - inset, thumb.opacity(active ? 0.7 : 0.38));
}
