#include "Design/TextLines.h"

#include "Core/Phrase.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ui {
namespace {

/// A run of more characters than this without a break opportunity is laid out as one that can break anywhere first.
constexpr qsizetype longRun = 32;
/// The characters that one slice lays out at a time: a few milliseconds of shaping in the interface font.
constexpr qsizetype sliceLength = 4096;
/// Lines shaped for painting that are kept.
constexpr size_t shapedLinesKept = 400;
/// How far apart the pieces of a run that has nowhere to break start.
constexpr qsizetype pieceLength = 4096;
constexpr char16_t zeroWidthJoiner = 0x200D;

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

/// The characters that a search compares at once, for a reply of whether any of them is the one looked for: the
/// compiler does such a block many characters at a time, when what it adds up has as many bits as a character.
constexpr qsizetype searchBlock = 64;

/// Where the first block of `searchBlock` characters that holds `wanted` starts, or else where the last characters
/// start, too few for a block: the character lies there or nowhere.
qsizetype firstBlockHolding(const char16_t *characters, qsizetype size, char16_t wanted)
{
    qsizetype at = 0;
    for (; at + searchBlock <= size; at += searchBlock) {
        std::uint16_t found = 0;
        for (qsizetype index = at; index < at + searchBlock; ++index)
            found |= std::uint16_t(characters[index] == wanted);
        if (found != 0)
            return at;
    }
    return at;
}

/// Whether a paragraph of a sliced text ends after the character: its text may end them with line feeds, which are
/// made line separators only in the part laid out, rather than in a copy of the whole.
bool endsParagraph(QChar character)
{
    return character == u'\n' || character == QChar::LineSeparator;
}

/// Where the last paragraph of the text ends, or -1: looked for from the end a block at a time, as `firstBlockHolding`
/// looks, since it may be far back.
qsizetype lastParagraphEnd(QStringView text)
{
    const char16_t *characters = text.utf16();
    qsizetype end = text.size();
    for (; end >= searchBlock; end -= searchBlock) {
        std::uint16_t found = 0;
        for (qsizetype index = end - searchBlock; index < end; ++index)
            found |=
                std::uint16_t(characters[index] == u'\n') | std::uint16_t(characters[index] == QChar::LineSeparator);
        if (found != 0)
            break;
    }
    for (qsizetype at = end - 1; at >= 0; --at) {
        if (endsParagraph(QChar(characters[at])))
            return at;
    }
    return -1;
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
        m_picture = {};
    }
    // As far as a glyph may reach past its line's box.
    constexpr int reach = 4;
    const QColor colour = painter.pen().color();
    const qreal ratio = painter.device()->devicePixelRatioF();
    if (m_picture.isNull() || m_colour != colour || m_picture.devicePixelRatio() != ratio) {
        const int height = std::max(lineHeight(font), QFontMetrics(font).height());
        QPixmap picture(QSize(m_shaped.width() + 2 * reach, height + 2 * reach) * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter drawing(&picture);
        drawing.setPen(colour);
        m_shaped.paint(drawing, QPointF(reach, reach + baseline(font)));
        drawing.end();
        m_picture = picture;
        m_colour = colour;
    }
    const int spare = box.width() - m_shaped.width();
    const int x = alignment.testFlag(Qt::AlignRight) ? spare : (alignment.testFlag(Qt::AlignHCenter) ? spare / 2 : 0);
    const int y = (box.height() - lineHeight(font)) / 2;
    painter.drawPixmap(box.topLeft() + QPoint(x - reach, y - reach), m_picture);
}

TrimmedPicture trimmed(const QPixmap &whole)
{
    const qreal ratio = whole.devicePixelRatio();
    const int step = qRound(ratio);
    if (whole.isNull() || ratio != step)
        return {whole, {}};
    const QImage pixels = whole.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto isDrawn = [&](int x, int y) {
        return qAlpha(reinterpret_cast<const QRgb *>(pixels.constScanLine(y))[x]) != 0;
    };
    int top = 0, bottom = pixels.height() - 1;
    const auto rowIsBlank = [&](int y) {
        const auto *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        return std::all_of(row, row + pixels.width(), [](QRgb pixel) { return qAlpha(pixel) == 0; });
    };
    while (top <= bottom && rowIsBlank(top))
        ++top;
    if (top > bottom)
        return {QPixmap(), {}};
    while (rowIsBlank(bottom))
        --bottom;
    int left = pixels.width() - 1, right = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < left; ++x) {
            if (isDrawn(x, y))
                left = x;
        }
        for (int x = pixels.width() - 1; x > right; --x) {
            if (isDrawn(x, y))
                right = x;
        }
    }
    // On whole points, so that the part lands on the same device pixels as the whole would.
    const QPoint start(left / step, top / step);
    const QPoint end(right / step + 1, bottom / step + 1);
    const QRect part(start * step, end * step - QPoint(1, 1));
    QPixmap kept = whole.copy(part.intersected(whole.rect()));
    kept.setDevicePixelRatio(ratio);
    return {kept, start};
}

Qt::LayoutDirection paragraphDirection(QStringView text)
{
    return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

namespace {

constexpr QChar leftToRightIsolate(0x2066);
constexpr QChar rightToLeftIsolate(0x2067);
constexpr QChar popIsolate(0x2069);

bool isIsolate(QChar character)
{
    return character == leftToRightIsolate || character == rightToLeftIsolate || character == popIsolate;
}

} // namespace

QString withParagraphsIsolated(QString text)
{
    if (!holdsCharacter(text, QChar::LineSeparator) || std::ranges::any_of(text, isIsolate))
        return text;
    const Qt::LayoutDirection base = paragraphDirection(text);
    QString isolated;
    bool changed = false;
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf(QChar::LineSeparator, start);
        if (end < 0)
            end = text.size();
        const QStringView paragraph = QStringView(text).sliced(start, end - start);
        if (!paragraph.isEmpty() && paragraphDirection(paragraph) != base) {
            isolated += base == Qt::LeftToRight ? rightToLeftIsolate : leftToRightIsolate;
            isolated += paragraph;
            isolated += popIsolate;
            changed = true;
        } else {
            isolated += paragraph;
        }
        if (end < text.size())
            isolated += QChar::LineSeparator;
        start = end + 1;
    }
    return changed ? isolated : text;
}

QString withoutIsolates(QString text)
{
    text.removeIf(isIsolate);
    return text;
}

void setParagraphDirection(QTextOption &option, QStringView text)
{
    option.setTextDirection(paragraphDirection(text));
    // Absolute: Qt takes the left edge for the right one in a paragraph that runs right to left.
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
}

bool laysOutLeftToRight(QStringView text)
{
    // Below Hebrew, the first script written right to left, and the controls of direction, nothing is.
    constexpr char16_t firstRightToLeft = 0x590;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at].unicode() < firstRightToLeft)
            continue;
        char32_t character = text[at].unicode();
        if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
            character = QChar::surrogateToUcs4(text[at], text[at + 1]);
            ++at;
        }
        switch (QChar::direction(character)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirPDF:
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            return false;
        default:
            break;
        }
    }
    return true;
}

QList<std::pair<qreal, qreal>> stretchesOf(const QTextLayout &layout, const QTextLine &line, int from, int to)
{
    if (from >= to)
        return {};
    const QStringView characters = QStringView(layout.text()).sliced(line.textStart(), line.textLength());
    if (layout.textOption().textDirection() == Qt::LeftToRight && laysOutLeftToRight(characters)) {
        const qreal start = line.cursorToX(from);
        const qreal end = line.cursorToX(to);
        return {{std::min(start, end), std::max(start, end)}};
    }
    // Each character covers the advances of its glyphs, which Qt gives as the width of the glyphs' run: the cursor's
    // place would not do, since at the first character of a run in the other direction it is the end of the run
    // before. A tab has no glyphs, but its cursor's places. Those that touch make one stretch.
    QList<std::pair<qreal, qreal>> each;
    for (int at = from; at < to; ++at) {
        if (layout.text()[at].isLowSurrogate())
            continue;
        const QList<QGlyphRun> runs = line.glyphRuns(at, 1);
        for (const QGlyphRun &run : runs)
            each.append({run.boundingRect().left(), run.boundingRect().right()});
        if (runs.isEmpty()) {
            const qreal leading = line.cursorToX(at, QTextLine::Leading);
            const qreal trailing = line.cursorToX(at, QTextLine::Trailing);
            each.append({std::min(leading, trailing), std::max(leading, trailing)});
        }
    }
    std::ranges::sort(each);
    QList<std::pair<qreal, qreal>> stretches;
    constexpr qreal touching = 1.0 / 64;
    for (const auto &[left, right] : each) {
        if (!stretches.isEmpty() && left <= stretches.back().second + touching)
            stretches.back().second = std::max(stretches.back().second, right);
        else
            stretches.append({left, right});
    }
    return stretches;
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

bool holdsCharacter(QStringView text, QChar character)
{
    const qsizetype from = firstBlockHolding(text.utf16(), text.size(), character.unicode());
    return std::find(text.utf16() + from, text.utf16() + text.size(), character.unicode())
        != text.utf16() + text.size();
}

void replaceCharacters(QString &text, QChar from, QChar to)
{
    const qsizetype first = firstBlockHolding(QStringView(text).utf16(), text.size(), from.unicode());
    if (!holdsCharacter(QStringView(text).sliced(first), from))
        return;
    auto *characters = reinterpret_cast<char16_t *>(text.data());
    const char16_t was = from.unicode();
    const char16_t now = to.unicode();
    // Each character is written, the same or replaced, so that the compiler can do many at a time.
    for (qsizetype at = first; at < text.size(); ++at)
        characters[at] = characters[at] == was ? now : characters[at];
}

SlicedLines::SlicedLines(QString text, QFont font, qreal width, Pieces pieces)
    : SlicedLines(std::move(text), std::move(font), width, wrappingOption(), {}, pieces)
{}

SlicedLines::SlicedLines(
    QString text, QFont font, qreal width, QTextOption option, QList<QTextLayout::FormatRange> formats, Pieces pieces)
    : m_text(std::move(text)),
      m_font(std::move(font)),
      m_width(width),
      m_option(std::move(option)),
      m_formats(std::move(formats)),
      m_pieces(pieces),
      m_spans(1)
{
    count();
}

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

QString SlicedLines::laidOut(qsizetype start, qsizetype length) const
{
    QString part = m_text.mid(start, length);
    replaceCharacters(part, u'\n', QChar::LineSeparator);
    return part;
}

bool SlicedLines::startsPiece(qsizetype position) const
{
    if (position <= 0 || position >= m_text.size())
        return position == 0;
    return endsParagraph(m_text[position - 1]) || startsPieceOfRun(position);
}

bool SlicedLines::startsPieceOfRun(qsizetype position) const
{
    if (m_pieces != Pieces::paragraphsAndRuns || position % pieceLength != 0 || position < longRun
        || position + longRun > m_text.size())
        return false;
    // Within a run that has nowhere to break for some way on both sides, and between whole characters.
    const QChar at = m_text[position];
    if (at.isLowSurrogate() || at.isMark() || m_text[position - 1].unicode() == zeroWidthJoiner)
        return false;
    for (qsizetype near = position - longRun; near < position + longRun; ++near) {
        if (breaksAfter(m_text[near]) || endsParagraph(m_text[near]))
            return false;
    }
    return true;
}

qsizetype SlicedLines::firstPieceOfRun(qsizetype from, qsizetype to) const
{
    for (qsizetype at = (from + pieceLength - 1) / pieceLength * pieceLength; at <= to; at += pieceLength) {
        if (startsPieceOfRun(at))
            return at;
    }
    return -1;
}

qsizetype SlicedLines::lastPieceStart(qsizetype from, qsizetype to) const
{
    from = std::min(from, m_text.size());
    if (from < to)
        return -1;
    // Only what lies between is looked at, however long the text.
    const qsizetype low = std::max<qsizetype>(0, to - 1);
    const qsizetype separator = from > low ? lastParagraphEnd(QStringView(m_text).sliced(low, from - low)) : -1;
    qsizetype found = separator >= 0 ? low + separator + 1 : -1;
    if (to == 0 && found < 0)
        found = 0;
    for (qsizetype at = from / pieceLength * pieceLength; at > std::max(found, to - 1); at -= pieceLength) {
        if (startsPieceOfRun(at))
            return at;
    }
    return found;
}

qsizetype SlicedLines::stopOf(size_t span) const
{
    return span + 1 < m_spans.size() ? m_spans[span + 1].start : m_text.size();
}

bool SlicedLines::isComplete() const
{
    return m_spans.size() == 1 && m_spans.front().next >= m_text.size();
}

void SlicedLines::breakWindow(size_t index)
{
    Span &span = m_spans[index];
    const qsizetype from = span.next;
    // A window holds no piece of a run but at its start, since Qt would not start a line there: it ends where the
    // next one starts, or where the next span does, near a slice's length on. Failing that it ends where a paragraph
    // does, and failing that it keeps its lines but the last, which may go on beyond it.
    qsizetype end = std::min(stopOf(index), from + 2 * sliceLength);
    if (const qsizetype run = firstPieceOfRun(from + 1, end); run > 0)
        end = run;
    bool endsPiece = end == stopOf(index) || startsPieceOfRun(end);
    if (!endsPiece) {
        const qsizetype paragraph = lastParagraphEnd(QStringView(m_text).sliced(from, sliceLength));
        endsPiece = paragraph >= 0;
        end = from + (endsPiece ? paragraph + 1 : sliceLength);
    }
    QTextLayout window(laidOut(from, end - from), m_font);
    window.setTextOption(m_option);
    window.setFormats(formatsIn(from, end - from));
    const int lines = breakAllLines(window, m_width);
    int kept = lines;
    if (!endsPiece)
        kept = std::max(1, lines - 1);
    // After a line separator at its end, Qt adds an empty line, which the next piece's first line stands for.
    else if (end < m_text.size() && kept > 0 && window.lineAt(kept - 1).textStart() >= end - from)
        --kept;
    for (int line = 0; line < kept; ++line)
        span.lines.push_back({from + window.lineAt(line).textStart(), window.lineAt(line).textLength()});
    if (endsPiece || lines == 0)
        span.next = end;
    else
        span.next =
            kept < lines ? from + window.lineAt(kept).textStart() : span.lines.back().start + span.lines.back().length;
    m_brokenCharacters += span.next - from;
    m_brokenLines += kept;
    if (index + 1 < m_spans.size() && span.next >= m_spans[index + 1].start) {
        Span &after = m_spans[index + 1];
        span.lines.insert(span.lines.end(), after.lines.begin(), after.lines.end());
        span.next = after.next;
        m_spans.erase(m_spans.begin() + std::ptrdiff_t(index) + 1);
    }
}

int SlicedLines::estimatedLinesIn(qsizetype characters) const
{
    if (characters <= 0)
        return 0;
    // By the lines broken from the start alone, so that breaking those in sight moves none of them: only the slices
    // from the start change what lies above the sight, and the view makes up for that.
    const Span &front = m_spans.front();
    const auto lines = qsizetype(front.lines.size());
    if (lines == 0)
        return m_brokenLines == 0
            ? 1
            : std::max(1, int(std::llround(double(characters) * double(m_brokenLines) / double(m_brokenCharacters))));
    return std::max(1, int(std::llround(double(characters) * double(lines) / double(front.next))));
}

void SlicedLines::count()
{
    int index = 0;
    for (size_t span = 0; span < m_spans.size(); ++span) {
        m_spans[span].firstIndex = index;
        index += int(m_spans[span].lines.size()) + estimatedLinesIn(stopOf(span) - m_spans[span].next);
    }
    m_lineCount = index;
}

bool SlicedLines::breakFor(std::chrono::milliseconds budget)
{
    QElapsedTimer timer;
    timer.start();
    const qint64 allowed = std::chrono::nanoseconds(budget).count();
    // A further window is begun only if one as long as the longest so far would still end within the budget, so that
    // the turn does not run over it by most of a window.
    qint64 longest = 0;
    while (!isComplete() && timer.nsecsElapsed() + longest < allowed) {
        const qint64 before = timer.nsecsElapsed();
        breakWindow(0);
        longest = std::max(longest, timer.nsecsElapsed() - before);
    }
    count();
    return isComplete();
}

std::optional<SlicedLines::Line> SlicedLines::lineAt(int index) const
{
    const auto after = std::ranges::upper_bound(m_spans, index, {}, &Span::firstIndex);
    if (after == m_spans.begin())
        return std::nullopt;
    const Span &span = *(after - 1);
    const int within = index - span.firstIndex;
    if (within < 0 || std::cmp_greater_equal(within, span.lines.size()))
        return std::nullopt;
    return span.lines[size_t(within)];
}

std::optional<int> SlicedLines::indexOf(qsizetype position) const
{
    const auto after = std::ranges::upper_bound(m_spans, position, {}, &Span::start);
    if (after == m_spans.begin())
        return std::nullopt;
    const Span &span = *(after - 1);
    const auto line = std::ranges::upper_bound(span.lines, position, {}, &Line::start);
    if (line == span.lines.begin())
        return std::nullopt;
    const Line &found = *(line - 1);
    const bool endsText = position == m_text.size() && found.start + found.length == position;
    if (position >= found.start + found.length && !endsText)
        return std::nullopt;
    return span.firstIndex + int(line - span.lines.begin()) - 1;
}

void SlicedLines::lookAt(int first, int last, std::chrono::milliseconds budget)
{
    breakInSight(first, last, budget, true);
}

void SlicedLines::breakInSight(int first, int last, std::chrono::milliseconds budget, bool farBeyondBroken)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < budget.count()) {
        // The first line in sight that is not broken, and the span above it.
        int missing = std::max(first, 0);
        while (missing < last && lineAt(missing))
            ++missing;
        if (missing >= last || missing >= m_lineCount)
            return;
        const auto after = std::ranges::upper_bound(m_spans, missing, {}, &Span::firstIndex);
        const size_t above = size_t(after - m_spans.begin()) - 1;
        const Span &span = m_spans[above];
        const qsizetype stop = stopOf(above);
        const int gapIndex = span.firstIndex + int(span.lines.size());
        const int gapEnd = above + 1 < m_spans.size() ? m_spans[above + 1].firstIndex : m_lineCount;
        // Where the line would start if the lines between were as long as those broken, counted from the nearer end
        // of the lines not broken; the piece that holds it is broken from its start.
        const double perLine = m_brokenLines > 0 ? double(m_brokenCharacters) / double(m_brokenLines) : 0;
        const qsizetype estimate = missing - gapIndex <= gapEnd - missing
            ? std::min(stop, span.next + qsizetype(double(missing - gapIndex) * perLine))
            : std::max(span.next, stop - qsizetype(double(gapEnd - missing) * perLine));
        const qsizetype start = lastPieceStart(estimate, span.next);
        const bool isApart = start > span.next && start < stop;
        if (!isApart && !farBeyondBroken && estimate - span.next > sliceLength)
            return;
        if (isApart)
            m_spans.insert(m_spans.begin() + std::ptrdiff_t(above) + 1, {.start = start, .next = start});
        breakWindow(isApart ? above + 1 : above);
        count();
    }
}

int SlicedLines::reach(qsizetype position, std::chrono::milliseconds budget)
{
    position = std::clamp<qsizetype>(position, 0, m_text.size());
    QElapsedTimer timer;
    timer.start();
    // The span above the character.
    const auto above = [&] {
        return size_t(std::ranges::upper_bound(m_spans, position, {}, &Span::start) - m_spans.begin()) - 1;
    };
    for (std::optional<int> index = indexOf(position); !index; index = indexOf(position)) {
        const size_t span = above();
        if (timer.elapsed() >= budget.count() || m_spans[span].next > position || m_spans[span].next >= stopOf(span)) {
            const int lines = int(m_spans[span].lines.size());
            const int estimate = m_spans[span].firstIndex + lines + estimatedLinesIn(position - m_spans[span].next);
            return std::clamp(estimate - 1, 0, std::max(0, m_lineCount - 1));
        }
        // From where the character's piece starts: that far, or further on from the span.
        const qsizetype start = lastPieceStart(position, m_spans[span].next);
        const bool isApart = start > m_spans[span].next && start < stopOf(span);
        if (isApart)
            m_spans.insert(m_spans.begin() + std::ptrdiff_t(span) + 1, {.start = start, .next = start});
        breakWindow(isApart ? span + 1 : span);
        count();
    }
    return *indexOf(position);
}

std::optional<qsizetype> SlicedLines::positionAt(int index, qreal x, qreal alignment)
{
    const std::optional<Line> line = lineAt(index);
    if (!line)
        return std::nullopt;
    const QTextLine shapedLine = shaped(*line).lineAt(0);
    x -= std::max(0.0, m_width - shapedLine.naturalTextWidth()) * alignment;
    return line->start + std::min<qsizetype>(shapedLine.xToCursor(x), line->length);
}

std::pair<int, int> SlicedLines::linesIn(const QRectF &area, const LinePlacement &placement) const
{
    const int count = m_lineCount;
    if (area.isNull())
        return {0, count};
    // A line more on each side: a line's glyphs may reach past its pitch.
    const int first = int(std::floor((area.top() - placement.origin.y()) / placement.pitch)) - 1;
    const int last = int(std::ceil((area.bottom() - placement.origin.y()) / placement.pitch)) + 1;
    return {std::clamp(first, 0, count), std::clamp(last, 0, count)};
}

QPointF SlicedLines::originOf(int index, const QTextLine &line, const LinePlacement &placement) const
{
    // As Qt rounds an ascent, to a 64th of a point.
    const qreal ascent = placement.leadingInAscent
        ? std::round((line.ascent() + std::max(line.leading(), qreal(0))) * 64) / 64
        : line.ascent();
    const qreal x = std::max(0.0, m_width - line.naturalTextWidth()) * placement.alignment;
    return {placement.origin.x() + x, placement.topOf(index) + placement.baseline - ascent};
}

void SlicedLines::paint(QPainter &painter, const LinePlacement &placement, const QRectF &area,
    const QList<QTextLayout::FormatRange> &marks, SlicedCaret caret)
{
    const auto [first, last] = linesIn(area, placement);
    // Lines that only the lines above them lead to, as far into a paragraph of words, are left to the slices from the
    // start, which break them as soon: a paint breaks no more than the window that follows those broken.
    breakInSight(first, last, sliceBudget, false);
    for (int index = first; index < std::min(last, m_lineCount); ++index) {
        const std::optional<Line> span = lineAt(index);
        if (!span)
            continue;
        QTextLayout &layout = shaped(*span);
        const QPointF origin = originOf(index, layout.lineAt(0), placement);
        QList<QTextLayout::FormatRange> shown;
        for (const QTextLayout::FormatRange &mark : marks) {
            const qsizetype start = std::max<qsizetype>(mark.start, span->start);
            const qsizetype end = std::min<qsizetype>(qsizetype(mark.start) + mark.length, span->start + span->length);
            if (start < end)
                shown.append({int(start - span->start), int(end - start), mark.format});
        }
        layout.draw(&painter, origin, shown);
        const qsizetype at = caret.position - span->start;
        const bool endsText = span->start + span->length == m_text.size();
        if (caret.position >= 0 && at >= 0 && (at < span->length || (endsText && at == span->length)))
            layout.drawCursor(&painter, origin, int(at), caret.width);
    }
}

QRectF SlicedLines::caretRect(
    qsizetype position, const LinePlacement &placement, int width, std::chrono::milliseconds budget)
{
    const int index = reach(position, budget);
    const std::optional<Line> line = indexOf(position) ? lineAt(index) : std::nullopt;
    if (!line)
        return {placement.origin.x(), placement.topOf(index), m_width, placement.pitch};
    const QTextLine shapedLine = shaped(*line).lineAt(0);
    const QPointF origin = originOf(index, shapedLine, placement);
    const auto at = int(std::clamp<qsizetype>(position - line->start, 0, line->length));
    return {origin.x() + shapedLine.cursorToX(at), origin.y() + shapedLine.y(), qreal(width), shapedLine.height()};
}

QList<QRectF> SlicedLines::rects(qsizetype start, qsizetype end, const LinePlacement &placement, const QRectF &area)
{
    QList<QRectF> rects;
    const auto [first, last] = linesIn(area, placement);
    for (int index = first; index < last; ++index) {
        const std::optional<Line> span = lineAt(index);
        if (!span)
            continue;
        const auto from = int(std::max<qsizetype>(start, span->start) - span->start);
        const auto to = int(std::min<qsizetype>(end, span->start + span->length) - span->start);
        if (from >= to)
            continue;
        const QTextLayout &layout = shaped(*span);
        const QTextLine line = layout.lineAt(0);
        const qreal x = placement.origin.x() + std::max(0.0, m_width - line.naturalTextWidth()) * placement.alignment;
        const qreal top = placement.topOf(index);
        for (const auto &[left, right] : stretchesOf(layout, line, from, to))
            rects.append(QRectF(QPointF(x + left, top), QPointF(x + right, top + placement.height)));
    }
    return rects;
}

qsizetype SlicedLines::positionAt(QPointF point, const LinePlacement &placement)
{
    const qreal gap = placement.pitch - placement.height;
    const int under = int(std::floor((point.y() - placement.origin.y() + gap / 2) / placement.pitch));
    const auto clamped = [&] { return std::clamp(under, 0, std::max(0, m_lineCount - 1)); };
    // However long it takes: the character is the one that the line will show there, which a paragraph of words may
    // only tell once its lines from its start are broken. Each pass breaks a window, and the count of lines, an
    // estimate until they are all broken, may fall below the point.
    int index = clamped();
    while (!lineAt(index) && !isComplete()) {
        lookAt(index, index + 1, std::chrono::hours(1));
        index = clamped();
    }
    const std::optional<qsizetype> position = positionAt(index, point.x() - placement.origin.x(), placement.alignment);
    return position.value_or(index == 0 ? 0 : m_text.size());
}

SlicedLines &SlicedWidths::at(qreal width, const std::function<SlicedLines()> &make)
{
    if (SlicedLines *kept = find(width))
        return *kept;
    if (m_widths.size() == 2)
        m_widths.erase(m_widths.begin());
    m_widths.push_back(std::make_unique<SlicedLines>(make()));
    m_widths.back()->breakFor(firstSliceBudget);
    return *m_widths.back();
}

SlicedLines *SlicedWidths::find(qreal width)
{
    const auto kept = std::ranges::find(m_widths, width, &SlicedLines::width);
    if (kept == m_widths.end())
        return nullptr;
    std::rotate(kept, kept + 1, m_widths.end());
    return m_widths.back().get();
}

const SlicedLines *SlicedWidths::find(qreal width) const
{
    const auto kept = std::ranges::find(m_widths, width, &SlicedLines::width);
    return kept == m_widths.end() ? nullptr : kept->get();
}

void SlicedWidths::grow(const QString &text, const QList<QTextLayout::FormatRange> &formats)
{
    for (const std::unique_ptr<SlicedLines> &lines : m_widths)
        lines->grow(text, formats);
}

QTextLayout &SlicedLines::shaped(const Line &line)
{
    std::unique_ptr<QTextLayout> &layout = m_shaped[line.start];
    if (!layout || layout->text().size() != line.length) {
        if (m_shaped.size() > shapedLinesKept) {
            m_shaped.clear();
            return shaped(line);
        }
        layout = std::make_unique<QTextLayout>(laidOut(line.start, line.length), m_font);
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

void SlicedLines::grow(QString text, QList<QTextLayout::FormatRange> formats)
{
    // What stays is what lies well before the first character that changed (a piece of a run needs a few characters
    // after it, and a line's end looks at those after it), and where the formats were the same.
    const qsizetype common =
        qsizetype(std::ranges::mismatch(QStringView(m_text), QStringView(text)).in1 - QStringView(m_text).begin());
    qsizetype same = std::max<qsizetype>(0, common - longRun);
    const auto within = [](const QList<QTextLayout::FormatRange> &ranges, qsizetype end) {
        QList<QTextLayout::FormatRange> cut;
        for (QTextLayout::FormatRange range : ranges) {
            if (range.start >= end)
                continue;
            range.length = int(std::min<qsizetype>(range.length, end - range.start));
            cut.append(range);
        }
        return cut;
    };
    // The formats, in the same order, first differ where one of the first two that differ starts.
    const auto differing = std::ranges::mismatch(m_formats, formats);
    if (differing.in1 != m_formats.end())
        same = std::min<qsizetype>(same, differing.in1->start);
    if (differing.in2 != formats.end())
        same = std::min<qsizetype>(same, differing.in2->start);
    while (same > 0 && within(formats, same) != within(m_formats, same))
        same /= 2;
    // Lines are broken from their start alone, so those that end before it stay, but for the last of them, whose end
    // a change just after it may move: the lines from there on are broken again.
    qsizetype keep = std::max<qsizetype>(0, lastPieceStart(same, 0));
    const auto holding = std::ranges::upper_bound(m_spans, same, {}, &Span::start);
    if (holding != m_spans.begin()) {
        const Span &span = *(holding - 1);
        const auto after =
            std::ranges::upper_bound(span.lines, same, {}, [](const Line &line) { return line.start + line.length; });
        if (after != span.lines.begin())
            keep = std::max(keep, (after - 1)->start);
    }
    m_text = std::move(text);
    m_formats = std::move(formats);
    m_shaped.erase(m_shaped.lower_bound(keep), m_shaped.end());
    std::erase_if(m_spans, [keep](const Span &span) { return span.start > 0 && span.start >= keep; });
    m_brokenCharacters = 0;
    m_brokenLines = 0;
    for (Span &span : m_spans) {
        if (span.next > keep) {
            std::erase_if(span.lines, [keep](const Line &line) { return line.start >= keep; });
            span.next = keep;
        }
        m_brokenCharacters += span.next - span.start;
        m_brokenLines += qsizetype(span.lines.size());
    }
    count();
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
