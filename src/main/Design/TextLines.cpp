#include "Design/TextLines.h"

#include "Core/Phrase.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace ui {
namespace {

/// A run of more characters than this without a break opportunity is laid out as one that can break anywhere first.
constexpr qsizetype longRun = 32;
/// The characters that one slice lays out at a time: a few milliseconds of shaping in the interface font.
constexpr qsizetype sliceLength = 8192;
/// Lines shaped for painting that are kept.
constexpr size_t shapedLinesKept = 400;

QTextOption wrappingOption()
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    return option;
}

/// More than a line of text can show, however narrow its characters: what is beyond it is not measured to be cut.
constexpr int charactersPerPixel = 2;

/// Whether a line can break after the character whatever follows: after a space, and between Chinese, Japanese or
/// Korean characters.
bool breaksAfter(QChar character)
{
    const char16_t code = character.unicode();
    return character.isSpace() || (code >= 0x2E80 && code < 0xA000) || (code >= 0xAC00 && code < 0xD7B0);
}

/// Calls `found` with each stretch of more than `longest` characters between characters that a line can break
/// after, until it returns true, and returns whether it did.
bool anyLongStretch(QStringView text, qsizetype longest, const std::function<bool(QStringView)> &found)
{
    qsizetype start = 0;
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (at < text.size() && !breaksAfter(text[at]))
            continue;
        if (at - start > longest && found(text.sliced(start, at - start)))
            return true;
        start = at + 1;
    }
    return false;
}

/// Whether some run of the text may have no break opportunity for longer than `longRun`.
bool mayHaveLongRuns(const QString &text)
{
    return anyLongStretch(text, longRun, [](QStringView) { return true; });
}

// The proportions of the interface font.
constexpr double lineHeightPerSize = 1.21;
constexpr double capHeightPerSize = 0.727;

} // namespace

int lineHeight(const QFont &font)
{
    return static_cast<int>(std::ceil(font.pixelSize() * lineHeightPerSize));
}

int baseline(const QFont &font)
{
    return qRound((lineHeight(font) + font.pixelSize() * capHeightPerSize) / 2);
}

QString elided(const QFontMetrics &metrics, const QString &text, int width)
{
    const qsizetype most = std::max(0, width) * charactersPerPixel + longRun;
    if (text.size() <= most)
        return metrics.elidedText(text, Qt::ElideRight, width);
    // What a line shows of the start, with an ellipsis even if all of that start fits.
    return metrics.elidedText(text.left(most) + QChar(0x2026), Qt::ElideRight, width);
}

void paintLine(QPainter &painter, const QRect &box, const QString &text, Qt::Alignment alignment)
{
    const QFontMetrics metrics(painter.font());
    const QString shown = elided(metrics, text, box.width());
    const int spare = box.width() - metrics.horizontalAdvance(shown);
    const int x = alignment.testFlag(Qt::AlignRight) ? spare : (alignment.testFlag(Qt::AlignHCenter) ? spare / 2 : 0);
    const int y = (box.height() - lineHeight(painter.font())) / 2 + baseline(painter.font());
    painter.drawText(box.topLeft() + QPoint(x, y), shown);
}

ShapedLine::ShapedLine(const QString &text, const QFont &font) : m_width(QFontMetrics(font).horizontalAdvance(text))
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setNumColumns(int(text.size()));
    layout.endLayout();
    if (!line.isValid())
        return;
    // The runs are placed on the line's baseline, which lies its ascent below the top.
    m_ascent = line.ascent();
    m_runs = line.glyphRuns();
}

void ShapedLine::paint(QPainter &painter, QPointF baseline) const
{
    for (const QGlyphRun &run : m_runs)
        painter.drawGlyphRun(baseline - QPointF(0, m_ascent), run);
}

void RepaintedLine::paint(QPainter &painter, const QRect &box, const QString &text, Qt::Alignment alignment)
{
    const QFont &font = painter.font();
    if (text != m_text || font != m_font || box.width() != m_width || interfaceLanguage().value() != m_language) {
        m_text = text;
        m_font = font;
        m_width = box.width();
        m_language = interfaceLanguage();
        m_shaped = ShapedLine(elided(QFontMetrics(font), text, box.width()), font);
    }
    const int spare = box.width() - m_shaped.width();
    const int x = alignment.testFlag(Qt::AlignRight) ? spare : (alignment.testFlag(Qt::AlignHCenter) ? spare / 2 : 0);
    const int y = (box.height() - lineHeight(font)) / 2 + baseline(font);
    m_shaped.paint(painter, box.topLeft() + QPoint(x, y));
}

int balancedWidth(int width, int lines, const std::function<int(int)> &linesAt)
{
    int fits = width;
    int tooNarrow = width / (lines + 1);
    while (fits - tooNarrow > 1) {
        const int middle = (fits + tooNarrow) / 2;
        (linesAt(middle) == lines ? fits : tooNarrow) = middle;
    }
    return fits;
}

LineBreaker::LineBreaker(QTextLayout &layout) : LineBreaker(layout, layout.text()) {}

LineBreaker::LineBreaker(QTextLayout &layout, QString text)
    : m_layout(layout), m_text(std::move(text)), m_hasLongRuns(mayHaveLongRuns(m_text))
{}

qsizetype LineBreaker::runEnd(qsizetype position)
{
    if (!m_opportunities)
        m_opportunities.emplace(QTextBoundaryFinder::Line, m_text);
    // Both ends are kept while the lines go on within the run, so that each character is looked at once.
    if (m_nextOpportunity <= position) {
        m_opportunities->setPosition(position);
        m_nextOpportunity = m_opportunities->toNextBoundary();
        if (m_nextOpportunity < 0)
            m_nextOpportunity = m_text.size();
    }
    if (m_nextSpace < position) {
        m_nextSpace = position;
        while (m_nextSpace < m_text.size() && !m_text[m_nextSpace].isSpace())
            ++m_nextSpace;
    }
    return std::min(m_nextOpportunity, m_nextSpace);
}

void LineBreaker::setLineWidth(QTextLine &line, qreal width)
{
    const QTextOption option = m_layout.textOption();
    if (m_hasLongRuns && option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere) {
        const int start = line.textStart();
        if (const qsizetype end = runEnd(start); end - start > longRun) {
            QTextOption anywhere = option;
            anywhere.setWrapMode(QTextOption::WrapAnywhere);
            m_layout.setTextOption(anywhere);
            line.setLineWidth(width);
            m_layout.setTextOption(option);
            if (line.textStart() + line.textLength() < end)
                return;
        }
    }
    line.setLineWidth(width);
}

SlicedLines::SlicedLines(QString text, QFont font, qreal width)
    : SlicedLines(std::move(text), std::move(font), width, wrappingOption(), {})
{}

SlicedLines::SlicedLines(
    QString text, QFont font, qreal width, QTextOption option, QList<QTextLayout::FormatRange> formats)
    : m_text(std::move(text)),
      m_font(std::move(font)),
      m_width(width),
      m_option(std::move(option)),
      m_formats(std::move(formats))
{}

QList<QTextLayout::FormatRange> SlicedLines::formatsIn(qsizetype start, qsizetype length) const
{
    QList<QTextLayout::FormatRange> cut;
    for (const QTextLayout::FormatRange &range : m_formats) {
        const qsizetype from = std::max<qsizetype>(range.start, start);
        const qsizetype to = std::min<qsizetype>(range.start + range.length, start + length);
        if (from < to)
            cut.append({int(from - start), int(to - from), range.format});
    }
    return cut;
}

bool SlicedLines::breakFor(std::chrono::milliseconds budget)
{
    QElapsedTimer timer;
    timer.start();
    while (!isComplete() && timer.elapsed() < budget.count()) {
        const qsizetype end = std::min(m_text.size(), m_next + sliceLength);
        QTextLayout window(m_text.mid(m_next, end - m_next), m_font);
        window.setTextOption(m_option);
        window.setFormats(formatsIn(m_next, end - m_next));
        const int count = breakAllLines(window, m_width);
        if (count == 0) {
            m_next = end;
            continue;
        }
        // The window's last line may go on beyond it, unless the window holds no other.
        const int kept = end == m_text.size() ? count : std::max(1, count - 1);
        for (int index = 0; index < kept; ++index) {
            const QTextLine line = window.lineAt(index);
            m_lines.push_back({m_next + line.textStart(), line.textLength()});
        }
        m_next = kept < count ? m_next + window.lineAt(kept).textStart() : m_lines.back().start + m_lines.back().length;
    }
    return isComplete();
}

int SlicedLines::estimatedLineCount() const
{
    const auto known = static_cast<qsizetype>(m_lines.size());
    if (isComplete() || known == 0)
        return int(std::max<qsizetype>(known, isComplete() ? 0 : 1));
    const double perLine = double(m_next) / double(known);
    return int(known + qsizetype(std::ceil(double(m_text.size() - m_next) / std::max(1.0, perLine))));
}

QTextLayout &SlicedLines::shaped(int index)
{
    std::unique_ptr<QTextLayout> &layout = m_shaped[index];
    if (!layout) {
        if (m_shaped.size() > shapedLinesKept) {
            m_shaped.clear();
            return shaped(index);
        }
        const Line &line = m_lines.at(size_t(index));
        layout = std::make_unique<QTextLayout>(m_text.mid(line.start, line.length), m_font);
        QTextOption option = m_option;
        option.setWrapMode(QTextOption::NoWrap);
        layout->setTextOption(option);
        layout->setFormats(formatsIn(line.start, line.length));
        layout->setCacheEnabled(true);
        layout->beginLayout();
        layout->createLine().setPosition({0, 0});
        layout->endLayout();
    }
    return *layout;
}

int breakAllLines(QTextLayout &layout, qreal width, qreal baseline, qreal pitch)
{
    LineBreaker breaker(layout);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        breaker.setLineWidth(line, width);
        line.setPosition({0, baseline - line.ascent()});
        baseline += pitch;
    }
    layout.endLayout();
    return layout.lineCount();
}

} // namespace ui
