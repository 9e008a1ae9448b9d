/*
 * Turns headings, paragraphs, quotes, lists and dividers into placed text and decoration. For
 * blocks with text, `updateRuns` hands over the texts with a style, then `arrange` wraps them at
 * the current width and returns the height they reach. `paintBackground` draws what is not text: a
 * quote's panel and bar, list markers, a divider's line. For lists the order matters, as painting
 * reads the marker positions and shaped markers that `arrange` left behind.
 */
#include "Design/Markdown/ProseLayouts.h"

#include "Design/Theme.h"

#include <QPainter>

#include <array>

namespace {

struct HeadingMetrics {
    qreal extraSize;
    qreal spaceAbove;
};
constexpr std::array<HeadingMetrics, 4> headingMetrics{{{6, 6}, {3.5, 6}, {1.5, 3}, {0.5, 3}}};
constexpr qreal headingLineSpacing = 3;

HeadingMetrics metricsOfLevel(int level)
{
    // Levels past the table share its last entry: level 6 gives min(6, 4) - 1 = 3, so 0.5 extra
    // size and 3 above. The level must be at least 1, since 0 would wrap around as unsigned.
    return headingMetrics[std::min<size_t>(level, headingMetrics.size()) - 1];
}

constexpr QMarginsF quotePadding(10, 6, 10, 6);
constexpr qreal quoteRadius = 8;
constexpr qreal quoteOpacity = 0.55;
constexpr qreal quoteBarWidth = 3;
constexpr qreal quoteBarGap = 10;

struct ListMetrics {
    qreal indent;
    qreal leastMarkerWidth;
    qreal markerGap;
};
constexpr ListMetrics bulletMetrics{.indent = 4, .leastMarkerWidth = 0, .markerGap = 8};
constexpr ListMetrics numberMetrics{.indent = 2, .leastMarkerWidth = 20, .markerGap = 7};
constexpr qreal itemSpacing = 5;

constexpr qreal dividerPadding = 4;

} // namespace

void ParagraphLayout::updateRuns(const MarkdownBlock &)
{
    setRuns({m_block.text}, bodyStyle());
}

qreal ParagraphLayout::arrange()
{
    m_runs.front().wrap({0, 0}, bounds().width());
    return m_runs.front().bottom();
}

void HeadingLayout::updateRuns(const MarkdownBlock &)
{
    const qreal size = m_fontSize + metricsOfLevel(m_block.level).extraSize;
    setRuns({m_block.text}, {.size = size, .weight = ui::Weight::Semibold, .lineSpacing = headingLineSpacing});
}

qreal HeadingLayout::arrange()
{
    // The space above belongs to the heading's own height, because the run starts below it and its
    // bottom is what is returned.
    m_runs.front().wrap({0, metricsOfLevel(m_block.level).spaceAbove}, bounds().width());
    return m_runs.front().bottom();
}

void QuoteLayout::updateRuns(const MarkdownBlock &)
{
    setRuns({m_block.text}, bodyStyle());
}

qreal QuoteLayout::arrange()
{
    // The text starts at 10 + 3 + 10 = 23; in a block 300 wide it wraps at 300 - 23 - 10 = 267.
    const qreal left = quotePadding.left() + quoteBarWidth + quoteBarGap;
    m_runs.front().wrap({left, quotePadding.top()}, bounds().width() - left - quotePadding.right());
    return m_runs.front().bottom() + quotePadding.bottom();
}

void QuoteLayout::paintBackground(QPainter &painter, const QRectF &)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::subtle.opacity(quoteOpacity).resolve());
    painter.drawRoundedRect(bounds(), quoteRadius, quoteRadius);

    QRectF bar = bounds() - quotePadding;
    bar.setWidth(quoteBarWidth);
    painter.setBrush(Theme::borderStrong.resolve());
    painter.drawRoundedRect(bar, quoteBarWidth / 2, quoteBarWidth / 2);
}

QColor QuoteLayout::textColor() const
{
    return Theme::muted.resolve();
}

void ListLayout::updateRuns(const MarkdownBlock &)
{
    setRuns(m_block.items, bodyStyle());
}

qreal ListLayout::arrange()
{
    // The longest number sets the column, so that the items of one list line up.
    // A streamed list is arranged at each piece: its markers are shaped once, when the font or the numbers change.
    const QFont font = markerFont();
    QHash<QString, ShapedMarker> shaped;
    if (font == m_markersFont)
        shaped.swap(m_markers);
    // The reference points into the hash, and a later insertion may move its entries, so callers
    // read the width at once and keep no reference.
    const auto shapedOf = [&](const QString &text) -> const ShapedMarker & {
        if (const auto known = shaped.constFind(text); known != shaped.cend())
            return *known;
        return *shaped.insert(text, shapedMarker(text, font));
    };
    // Length is counted in characters, and the first of equals wins: of 9, 10 and 11 it is 10.
    // Bullets have no numbers, so the index is 0, which `marker` ignores for them.
    const auto longest = std::ranges::max_element(std::as_const(m_block.numbers), {}, &QString::size);
    const qreal markerWidth = shapedOf(marker(longest - m_block.numbers.cbegin())).width;
    const ListMetrics metrics = isNumbered() ? numberMetrics : bulletMetrics;
    // A number 23.4 wide gives 2 + 24 = 26, and its text starts at 33. One 12.3 wide is held to
    // the least width: 2 + 20 = 22, with text at 29.
    m_markerEnd = metrics.indent + std::max(std::ceil(markerWidth), metrics.leastMarkerWidth);
    // Each marker ends at the column; they are measured here rather than at each paint.
    m_markerLefts.resize(m_runs.size());
    for (size_t item = 0; item < m_runs.size(); ++item)
        m_markerLefts[item] = m_markerEnd - shapedOf(marker(qsizetype(item))).width;
    // By now the hash holds the marker of every item, which painting looks up by text. After a
    // font change, the old markers go with the local hash.
    m_markers.swap(shaped);
    m_markersFont = font;

    const qreal left = m_markerEnd + metrics.markerGap;
    qreal y = 0;
    for (TextRun &run : m_runs) {
        run.wrap({left, y}, bounds().width() - left);
        y = run.bottom() + itemSpacing;
    }
    // The spacing after the last item is taken back: two items 20 high give 20 + 5 + 20 = 45.
    return y - itemSpacing;
}

void ListLayout::paintBackground(QPainter &painter, const QRectF &exposed)
{
    painter.setPen(Theme::muted.resolve());
    for (const TextRun &run : runsIn(exposed)) {
        // The index comes from the run's address, so `runsIn` must yield elements of `m_runs`
        // itself, not copies.
        const qsizetype item = &run - m_runs.data();
        if (const auto shaped = m_markers.constFind(marker(item)); shaped != m_markers.cend())
            shaped->line.paint(painter, QPointF(m_markerLefts[item], run.top() + bodyStyle().baseline()));
    }
}

ListLayout::ShapedMarker ListLayout::shapedMarker(const QString &text, const QFont &font)
{
    // A streamed answer brings a new list every few pieces, with the same bullets and numbers. Never destroyed, as
    // what holds a font must not be once the application is.
    static auto &shaped = *new QHash<QString, ShapedMarker>;
    constexpr qsizetype kept = 256;
    const QString key = font.key() + u'\n' + text;
    if (const auto known = shaped.constFind(key); known != shaped.cend())
        return *known;
    // The whole store is emptied when full. Lists keep their own copies, as markers are returned
    // by value.
    if (shaped.size() >= kept)
        shaped.clear();
    return *shaped.insert(key, {ui::ShapedLine(text, font), QFontMetricsF(font).horizontalAdvance(text)});
}

QString ListLayout::spokenText() const
{
    QStringList items;
    for (qsizetype item = 0; item < std::ssize(m_runs); ++item)
        items.append(marker(item) + u' ' + runText(int(item)));
    return items.join(u'\n');
}

QString ListLayout::marker(qsizetype item) const
{
    // Numbers are stored without their dot, and there must be one for each item, as the parser
    // appends both together.
    return isNumbered() ? m_block.numbers[item] + u'.' : QString(u'•');
}

QFont ListLayout::markerFont() const
{
    const ui::Weight weight = isNumbered() ? ui::Weight::Medium : ui::Weight::Semibold;
    return TextRun::Style{.size = m_fontSize, .weight = weight, .code = isNumbered()}.font();
}

qreal DividerLayout::arrange()
{
    return 2 * dividerPadding + 1;
}

void DividerLayout::paintBackground(QPainter &painter, const QRectF &)
{
    painter.fillRect(QRectF(0, dividerPadding, bounds().width(), 1), Theme::border.resolve());
}
