/*
 * Arranges and paints a table whose cells are kept as one flat list of runs, where a run's index
 * divided by the column count gives its row and the remainder its column. updateRuns fills that
 * list, arrange then measures and places the runs and leaves m_tableWidth behind, and the paint
 * methods derive row grounds and rules from the placed runs. Width beyond the bounds counts as
 * overflow. The first row must exist and hold a cell, since its size is the divisor.
 */
#include "Design/Markdown/TableLayout.h"

#include "Design/Theme.h"

#include <QPainter>
#include <QPainterPath>

#include <numeric>

namespace {

constexpr qreal sidePadding = 10;
constexpr qreal radius = 8;
constexpr qreal stripeOpacity = 0.35;

qreal paddingOfRow(size_t row)
{
    constexpr qreal header = 7;
    constexpr qreal body = 6;
    return row == 0 ? header : body;
}

QColor groundOfRow(size_t row)
{
    if (row == 0)
        return Theme::subtle.resolve();
    return row % 2 == 0 ? Theme::subtle.opacity(stripeOpacity).resolve() : Theme::surface.resolve();
}

} // namespace

void TableLayout::updateRuns(const MarkdownBlock &)
{
    size_t cell = 0;
    for (const QStringList &row : std::as_const(m_block.rows)) {
        const TextRun::Style style{
            .size = smallFontSize(), .weight = cell == 0 ? ui::Weight::Semibold : ui::Weight::Regular};
        // A row shorter than the first yields empty strings for its lacking cells, which keeps the
        // flat index aligned.
        for (size_t column = 0; column < columnCount(); ++column)
            setRun(cell++, row.value(qsizetype(column)), style);
    }
    keepRuns(cell);
}

qreal TableLayout::arrange()
{
    const size_t columns = columnCount();
    std::vector<qreal> widths(columns);
    for (size_t cell = 0; cell < m_runs.size(); ++cell)
        widths[cell % columns] = std::max(widths[cell % columns], m_runs[cell].textWidth() + 2 * sidePadding);
    m_tableWidth = std::reduce(widths.begin(), widths.end());

    qreal y = 0;
    for (size_t row = 0; row < m_runs.size() / columns; ++row) {
        // Widths include both side paddings, so adding one leads to the next column's text: widths
        // 60 and 80 put texts at 10 and 70.
        qreal x = sidePadding;
        for (size_t column = 0; column < columns; ++column) {
            m_runs[row * columns + column].place({x, y + paddingOfRow(row)});
            x += widths[column];
        }
        y = m_runs[row * columns].bottom() + paddingOfRow(row) + 1;
    }
    // No rule follows the last row, so the pixel left for it comes off.
    return y - 1;
}

void TableLayout::paintBackground(QPainter &painter, const QRectF &exposed)
{
    painter.save();
    clipToOutline(painter);
    // Runs cover only their text; padding and rule reach up to 8 further, and an exposed strip of
    // them must still find its row.
    const qreal reach = paddingOfRow(0) + 1;
    const std::span<const TextRun> cells = runsIn(exposed.adjusted(0, -reach, 0, reach));
    for (size_t cell = 0; cell < cells.size(); cell += columnCount()) {
        const size_t row = (&cells[cell] - m_runs.data()) / columnCount();
        const QRectF rect(QPointF(0, cells[cell].top() - paddingOfRow(row)),
            QPointF(viewport().width(), cells[cell].bottom() + paddingOfRow(row)));
        painter.fillRect(rect, groundOfRow(row));
        painter.fillRect(QRectF(0, rect.bottom(), rect.width(), 1), Theme::border.resolve());
    }
    painter.restore();
}

void TableLayout::paintForeground(QPainter &painter)
{
    if (overflow() > 0) {
        painter.save();
        clipToOutline(painter);
        paintScrollFades(painter, Theme::surface.resolve());
        painter.restore();
    }
    painter.setPen(Theme::border.resolve());
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on its path, so half a pixel of inset keeps the stroke inside the
    // viewport.
    painter.drawRoundedRect(viewport().adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
}

QRectF TableLayout::viewport() const
{
    return {0, 0, std::min(m_tableWidth, bounds().width()), bounds().height()};
}

qreal TableLayout::overflow() const
{
    return m_tableWidth - viewport().width();
}

void TableLayout::clipToOutline(QPainter &painter) const
{
    QPainterPath outline;
    outline.addRoundedRect(viewport(), radius, radius);
    painter.setClipPath(outline, Qt::IntersectClip);
}
