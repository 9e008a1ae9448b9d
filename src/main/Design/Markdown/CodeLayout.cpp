/*
 * Sets each line of code as a run of its own under an optional language label, and scrolls
 * sideways when a line seen is too wide. Lines are measured as they come into sight, so
 * m_widestSeen, and with it the overflow, can grow while the block is painted. paintBackground
 * updates it before the base class reads the overflow to clip and scroll the text.
 */
#include "Design/Markdown/CodeLayout.h"

#include "Design/TextLines.h"
#include "Design/Theme.h"

#include <QPainter>

namespace {

constexpr qreal padding = 12;
constexpr qreal radius = 9;
constexpr qreal lineSpacing = 3;
constexpr qreal labelGap = 6;
constexpr TextRun::Style labelStyle{.size = 10, .weight = ui::Weight::Semibold, .code = true};

} // namespace

void CodeLayout::updateRuns(const MarkdownBlock &previous)
{
    if (m_block.language != previous.language)
        m_labelWidth = -1;
    const bool grew = !m_runs.empty() && m_block.text.startsWith(previous.text);
    if (!grew)
        m_widestSeen = 0;
    // Only the last old line and what follows are split again: when "a\nb" becomes "a\nbc\nd",
    // work starts at run 1 and character 2, and run 0 is not touched.
    size_t line = grew ? m_runs.size() - 1 : 0;
    const qsizetype start = grew ? previous.text.lastIndexOf(u'\n') + 1 : 0;
    for (const QString &source : m_block.text.mid(start).split(u'\n'))
        setRun(line++, source, {.size = smallFontSize(), .code = true});
    keepRuns(line);
}

qreal CodeLayout::arrange()
{
    qreal y = padding + (m_block.language.isEmpty() ? 0 : labelStyle.lineHeight() + labelGap);
    for (TextRun &run : m_runs) {
        run.place({padding, y});
        y = run.bottom() + lineSpacing;
    }
    return y - lineSpacing + padding;
}

void CodeLayout::paintBackground(QPainter &painter, const QRectF &exposed)
{
    for (const TextRun &run : runsIn(exposed))
        m_widestSeen = std::max(m_widestSeen, run.textWidth());

    // Rounding only what is in sight keeps a very tall block as cheap as a short one.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::subtle.resolve());
    // The cut shape reaches 9 past the exposed strip, so its rounded corners fall out of sight
    // unless the block really ends there.
    painter.drawRoundedRect(bounds() & exposed.adjusted(-radius, -radius, radius, radius), radius, radius);

    // A strip across the lower lines, under a fade or where the list moved in sight, leaves the label as it was; its
    // room reaches down to the first line, past any overhang of its letters.
    const QRectF labelRoom(0, 0, bounds().width(), padding + labelStyle.lineHeight() + labelGap);
    if (m_block.language.isEmpty() || !exposed.intersects(labelRoom))
        return;
    const QFont font = labelStyle.font();
    painter.setFont(font);
    painter.setPen(Theme::muted.resolve());
    const int width = int(viewport().width());
    if (width != m_labelWidth || font != m_labelFont) {
        m_label = ui::elided(painter.fontMetrics(), m_block.language.trimmed().toUpper(), width);
        m_labelWidth = width;
        m_labelFont = font;
    }
    painter.drawText(QPointF(padding, padding + labelStyle.baseline()), m_label);
}

void CodeLayout::paintForeground(QPainter &painter)
{
    paintScrollFades(painter, Theme::subtle.resolve());
}

QRectF CodeLayout::viewport() const
{
    // Needs a run, which updateRuns provides even for empty text, as splitting that yields one
    // empty line. The label lies outside, so it stays put while the code scrolls.
    return {QPointF(padding, m_runs.front().top() - lineSpacing),
        QPointF(bounds().right() - padding, m_runs.back().bottom() + lineSpacing)};
}

qreal CodeLayout::overflow() const
{
    return std::max(m_widestSeen - viewport().width(), 0.0);
}

qreal CodeLayout::overflowOncePainted(qreal top)
{
    // Works on a copy, so asking does not change the present overflow.
    qreal widest = m_widestSeen;
    for (const TextRun &run : runsIn(QRectF(0, top, bounds().width(), std::max(bounds().height() - top, 0.0))))
        widest = std::max(widest, run.textWidth());
    return std::max(widest - viewport().width(), 0.0);
}
