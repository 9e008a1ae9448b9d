/*
 * Derives colours by value, keeping a light and a dark value for rest and for hover; resolve()
 * picks one of the four.
 */
#include "Design/Color.h"

#include "Design/DesktopAppearance.h"

namespace ui {

Color Color::opacity(double factor) const
{
    Color faded = *this;
    // An alpha of 200 becomes 100 at 0.5, and stops at 255 at 2.
    for (QRgb *value : {&faded.m_normal.light, &faded.m_normal.dark, &faded.m_hovered.light, &faded.m_hovered.dark})
        *value = qRgba(qRed(*value), qGreen(*value), qBlue(*value), qBound(0, qRound(qAlpha(*value) * factor), 255));
    return faded;
}

Color Color::onHover(Color hovered) const
{
    Color both = *this;
    both.m_hovered = hovered.m_normal;
    return both;
}

QColor Color::resolve(bool hovered) const
{
    const Pair &pair = hovered ? m_hovered : m_normal;
    return QColor::fromRgba(DesktopAppearance::isDark() ? pair.dark : pair.light);
}

} // namespace ui
