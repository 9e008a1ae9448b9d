/*
 * Spares a scroll bar the repaint at a new range that would leave its picture the same. Each paint
 * records where the style puts the bar's parts and whether the slider is at an end. A later range
 * change is compared with that record, and goes on to `QScrollBar` only if the look differs or no
 * record is held.
 */
#include "Design/Engine/SteadyScrollBar.h"

#include "Core/Phrase.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace ui {

SteadyScrollBar::SteadyScrollBar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent)
{
    const auto name = [this] {
        setAccessibleName(
            (this->orientation() == Qt::Vertical ? text("垂直", "Vertical") : text("水平", "Horizontal"))());
    };
    name();
    m_language = observe(interfaceLanguage(), name);
}

void SteadyScrollBar::sliderChange(SliderChange change)
{
    // Only range changes are held back: a new value, step or orientation reaches the base class
    // even where the look stays the same.
    if (change == SliderRangeChange && m_painted && *m_painted == look())
        return;
    QScrollBar::sliderChange(change);
}

void SteadyScrollBar::paintEvent(QPaintEvent *event)
{
    m_painted = look();
    QScrollBar::paintEvent(event);
}

SteadyScrollBar::Look SteadyScrollBar::look() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    Look shown{
        .atMinimum = option.sliderPosition == option.minimum, .atMaximum = option.sliderPosition == option.maximum};
    const QStyle::SubControl parts[] = {QStyle::SC_ScrollBarSlider, QStyle::SC_ScrollBarGroove,
        QStyle::SC_ScrollBarAddPage, QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarAddLine,
        QStyle::SC_ScrollBarSubLine};
    for (size_t index = 0; index < shown.parts.size(); ++index)
        shown.parts[index] = style()->subControlRect(QStyle::CC_ScrollBar, &option, parts[index], this);
    return shown;
}

} // namespace ui
