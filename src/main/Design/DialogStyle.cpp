/*
 * Restyles Fusion by stepping in at the hooks where the theme differs and passing the rest on to
 * QProxyStyle. Qt first asks for metrics, sizes and rectangles, then has the drawing hooks paint
 * into them, so both sides share the constants below: an inset changed on one side alone would put
 * text over a border or an arrow. The helpers save and restore the painter themselves, directly or
 * through drawRounded. Theme colours are resolved at each paint, whereas the icon ink is fixed.
 */
#include "Design/DialogStyle.h"

#include "Core/Literals.h"
#include "Design/Icons/Glyphs.h"
#include "Design/TextLines.h"
#include "Design/Theme.h"

#include <QPainter>
#include <QStyleOption>

namespace {

// This and rowHeight are least heights: sizeFromContents grows a size to them and never shrinks
// one.
constexpr int controlHeight = 32;
constexpr int rowHeight = 28;
constexpr int iconSize = 16;
// Besides insetting text, this moves the combo box arrow in from the edge and rounds the corners
// of tool buttons.
constexpr int textInset = 6;
constexpr int dialogMargin = 16;
constexpr int dialogSpacing = 10;
constexpr double fieldRadius = 8;
constexpr double disabledOpacity = 0.42;
/// Fit for both themes, since Qt keeps the icons of files and folders for good.
constexpr QColor fileDialogInk(0x8C, 0x8A, 0x83);

// Gives an empty string for an icon that is not listed, which standardIcon takes as the sign to
// use Fusion's. The table is built once, on the first call.
QString fileDialogGlyph(QStyle::StandardPixmap icon)
{
    static const QHash<QStyle::StandardPixmap, QString> glyphs{
        {QStyle::SP_ArrowBack, "chevron.left"},
        {QStyle::SP_ArrowForward, "chevron.right"},
        {QStyle::SP_FileDialogToParent, "arrow.up"},
        {QStyle::SP_FileDialogNewFolder, "folder.badge.plus"},
        {QStyle::SP_FileDialogListView, "square.grid.2x2"},
        {QStyle::SP_FileDialogDetailedView, "line.3.horizontal"},
        {QStyle::SP_ComputerIcon, "desktopcomputer"},
        {QStyle::SP_DriveHDIcon, "desktopcomputer"},
        {QStyle::SP_DirHomeIcon, "folder.fill"},
        {QStyle::SP_DirIcon, "folder.fill"},
        {QStyle::SP_DirLinkIcon, "folder.fill"},
        {QStyle::SP_FileIcon, "doc"},
        {QStyle::SP_FileLinkIcon, "doc"},
    };
    return glyphs.value(icon);
}

bool hasState(const QStyleOption &option, QStyle::State state)
{
    return option.state.testFlags(state);
}

/// The kit's own fields are line edits too, but have no frame.
bool isFramed(const QStyleOption *option)
{
    // The cast gives null for a null option or one of another type, and either counts as unframed.
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    return frame && frame->lineWidth > 0;
}

void drawField(QPainter &painter, const QStyleOption &field)
{
    const bool focused = hasState(field, QStyle::State_HasFocus);
    drawRounded(painter, field.rect, fieldRadius, Theme::surface,
        focused ? Theme::ink.opacity(0.6) : Theme::borderStrong.opacity(0.62));
}

// Paints the whole button, fill, border and label, since drawControl does not go on to Fusion for
// it. The default button is told apart by its accent fill: 0.85 opaque under the pointer, 1 at
// rest, 0.42 when disabled.
void drawButton(QPainter &painter, const QStyleOptionButton &button)
{
    const bool isPrimary = button.features.testFlag(QStyleOptionButton::DefaultButton);
    // testFlags wants all the given bits, so a disabled button under the pointer is not active,
    // and where 0.85 is chosen below the strength would have been 1.
    const bool isActive = hasState(button, QStyle::State_Enabled | QStyle::State_MouseOver);
    const double strength = hasState(button, QStyle::State_Enabled) ? 1 : disabledOpacity;
    const ui::Color fill = isPrimary ? Theme::accentButton.opacity(isActive ? 0.85 : strength)
                                     : (isActive ? Theme::subtle : Theme::surface);
    // Focus gained by a mouse click lacks the keyboard bit and so shows no ring.
    const bool showsFocus = hasState(button, QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
    // Half the height as radius makes round ends, 16 for a button 32 high.
    drawRounded(painter, button.rect, button.rect.height() / 2.0, fill, showsFocus ? Theme::focusRing : Theme::border);

    painter.save();
    painter.setPen((isPrimary ? Theme::primaryButtonInk : Theme::ink.opacity(strength)).resolve());
    painter.drawText(button.rect, Qt::AlignCenter | Qt::TextHideMnemonic, button.text);
    painter.restore();
}

void drawHeading(QPainter &painter, const QStyleOptionHeader &header)
{
    painter.save();
    painter.setPen(Theme::muted.resolve());
    ui::paintLine(painter, header.rect, header.text);
    painter.restore();
}

// The glyph keeps its size of 10 by 10 whatever the area: in one of 20 by 32 at the origin, the
// box starts at (5, 11).
void drawChevron(QPainter &painter, const QRectF &area, bool pointsUp)
{
    QRectF box(0, 0, 10, 10);
    box.moveCenter(area.center());
    paintGlyph(painter, box, pointsUp ? u"chevron.up"_s : u"chevron.down"_s, Theme::muted.resolve(), QFont::DemiBold);
}

} // namespace

void drawRounded(QPainter &painter, const QRectF &area, double radius, ui::Color fill, ui::Color border)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill.resolve());
    painter.drawRoundedRect(area, radius, radius);
    painter.setPen(border.resolve());
    painter.setBrush(Qt::NoBrush);
    // A pen one pixel wide is centred on its path, so moving the path in by half a pixel keeps the
    // line within the area and on whole pixels. An area 100 by 32 is stroked along a path of 99 by
    // 31.
    painter.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.restore();
}

DialogStyle::DialogStyle() : QProxyStyle(u"Fusion"_s) {}

QIcon DialogStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    const QString glyph = fileDialogGlyph(icon);
    return glyph.isEmpty() ? QProxyStyle::standardIcon(icon, option, widget) : glyphIcon(glyph, fileDialogInk);
}

int DialogStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_ListViewIconSize:
        return iconSize;
    case PM_HeaderMargin:
        return textInset;
    case PM_FocusFrameHMargin: // Also the inset of a cell's text.
        return widget && widget->inherits("QAbstractItemView") ? textInset
                                                               : QProxyStyle::pixelMetric(metric, option, widget);
    case PM_LayoutLeftMargin:
    case PM_LayoutTopMargin:
    case PM_LayoutRightMargin:
    case PM_LayoutBottomMargin:
        // Only the layout of the window itself gets the wide margin. Layouts of widgets inside it
        // keep Fusion's, or the margins would add up with each level.
        return widget && widget->isWindow() ? dialogMargin : QProxyStyle::pixelMetric(metric, option, widget);
    case PM_LayoutHorizontalSpacing:
    case PM_LayoutVerticalSpacing:
    case PM_SplitterWidth:
        return dialogSpacing;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize DialogStyle::sizeFromContents(
    ContentsType type, const QStyleOption *option, const QSize &size, const QWidget *widget) const
{
    // Fusion's size is the starting point, and a width of 0 in expandedTo leaves its width alone:
    // 75 by 24 becomes 75 by 32 for a push button, while 75 by 40 stays. A line edit without a
    // frame keeps Fusion's height, so it can sit inside a field that draws its own.
    const QSize usual = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_PushButton || type == CT_ComboBox || (type == CT_LineEdit && isFramed(option)))
        return usual.expandedTo({0, controlHeight});
    return type == CT_ItemViewItem || type == CT_HeaderSection ? usual.expandedTo({0, rowHeight}) : usual;
}

QRect DialogStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    // Taken from both sides, so contents 200 wide become 188. With an inset of 0 the rectangle
    // stays as Fusion gave it.
    const int inset = element == SE_LineEditContents && isFramed(option) ? textInset : 0;
    return QProxyStyle::subElementRect(element, option, widget).adjusted(inset, 0, -inset, 0);
}

QRect DialogStyle::subControlRect(
    ComplexControl control, const QStyleOptionComplex *option, SubControl part, const QWidget *widget) const
{
    // Only the text area moves in. The arrow's rectangle stays Fusion's here and is shifted when
    // it is painted.
    const int inset = control == CC_ComboBox && part == SC_ComboBoxEditField ? textInset : 0;
    return QProxyStyle::subControlRect(control, option, part, widget).adjusted(inset, 0, -inset, 0);
}

void DialogStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    // Null unless the option describes a header, in which case the arrow branch is skipped and
    // Fusion draws. QHeaderView reports ascending order as SortDown, so that order gets the
    // chevron that points up.
    const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
    if (element == PE_PanelLineEdit && isFramed(option))
        drawField(*painter, *option);
    else if (element == PE_PanelButtonTool)
        drawRounded(
            *painter, option->rect, textInset, hasState(*option, State_On) ? Theme::selectedNav : Theme::subtle);
    else if (element == PE_Frame)
        drawRounded(*painter, option->rect, 0, Theme::clear, Theme::border);
    else if (element == PE_IndicatorHeaderArrow && header)
        drawChevron(*painter, option->rect, header->sortIndicator == QStyleOptionHeader::SortDown);
    else
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// Qt draws a header in parts, the section before the label, so the fill does not cover the
// heading. A splitter handle is left unpainted and shows as a plain gap as wide as
// PM_SplitterWidth.
void DialogStyle::drawControl(
    ControlElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
    if (element == CE_PushButton && button)
        drawButton(*painter, *button);
    else if (element == CE_HeaderSection)
        painter->fillRect(option->rect, Theme::listPane.resolve());
    else if (element == CE_HeaderLabel && header)
        drawHeading(*painter, *header);
    else if (element != CE_Splitter)
        QProxyStyle::drawControl(element, option, painter, widget);
}

void DialogStyle::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    if (control != CC_ComboBox) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // Only the field and the arrow are painted here. QComboBox draws its current text afterwards
    // as a control of its own, so the fill must not come later.
    drawField(*painter, *option);
    // subControlRect is virtual, so a derived style that moves the arrow's rectangle moves the
    // chevron too.
    drawChevron(*painter, subControlRect(control, option, SC_ComboBoxArrow, widget).translated(-textInset, 0), false);
}
