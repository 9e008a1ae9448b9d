/*
 * Parses, breaks, measures and paints one run of text, putting off each step until its result is
 * needed. wrap and place set the origin and width; content() then parses the source once, and
 * parts() breaks the lines once for that width, both into mutable caches. Text too long for this
 * goes through the sliced lines instead, so most queries first ask isSliced(). When the source
 * grows, the lines that cannot have changed stay in their parts and a further part takes the rest.
 * Lines are found by index times pitch, whichever part holds them.
 */
#include "Design/Markdown/TextRun.h"

#include "Design/TextLines.h"
#include "Design/Theme.h"

#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace {

using SpanStyle = InlineText::Span::Style;

constexpr qreal lineHeightPerPoint = 1.22;
constexpr qreal baselinePerPoint = 0.97;
constexpr qreal codeSpanScale = 0.9;
constexpr qreal codeSpanTint = 0.07;
constexpr qreal codeSpanRadius = 4;
constexpr qreal codeSpanPadding = 3;
// On the right the padding is part of the last character: see addRoomAround.
constexpr QMarginsF codeSpanMargins(codeSpanPadding, 1, 0, 1);
constexpr int spacesPerTab = 4;
// Wide enough to act as no limit for a run placed on one line.
constexpr qreal unlimitedWidth = 1e7;

QTextCharFormat formatOf(SpanStyle span, const TextRun::Style &style)
{
    QTextCharFormat format;
    switch (span) {
    case SpanStyle::emphasis:
        format.setFontItalic(true);
        break;
    case SpanStyle::strong:
        format.setFontWeight(QFont::Bold);
        break;
    case SpanStyle::strikethrough:
        format.setFontStrikeOut(true);
        break;
    case SpanStyle::code:
        // Only what this font sets explicitly enters the format, rather than a value for every
        // font property. A run of size 15 gets code of size 13.5.
        format.setFont(TextRun::Style{.size = style.size * codeSpanScale, .weight = style.weight, .code = true}.font(),
            QTextCharFormat::FontPropertiesSpecifiedOnly);
        break;
    case SpanStyle::link:
        format.setFontUnderline(true);
        format.setUnderlineColor(Theme::brandAzure.resolve());
        break;
    }
    return format;
}

// Makes room for the tint of a code span, by spacing out the character before it and its last one.
void addRoomAround(const InlineText::Span &span, const QString &text, QList<QTextLayout::FormatRange> &formats)
{
    QTextCharFormat spaced;
    spaced.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    spaced.setFontLetterSpacing(codeSpanPadding);
    // A span at 4 of length 3 spaces out the characters at 3 and 6. One at the very start has no
    // character before it, hence the check for zero.
    for (const int end : {span.start, span.start + span.length}) {
        // A range of one code unit would cut a surrogate pair in half or part a mark from its
        // letter, so these go without the room.
        if (end > 0 && !text[end - 1].isSurrogate() && !text[end - 1].isMark())
            formats.append({end - 1, 1, spaced});
    }
}

QTextOption optionFor(const InlineText &content, const QFont &font)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    ui::setParagraphDirection(option, content.text);
    // The font is measured only for text that holds a tab.
    if (ui::holdsCharacter(content.text, u'\t'))
        option.setTabStopDistance(QFontMetricsF(font).horizontalAdvance(u' ') * spacesPerTab);
    return option;
}

QList<QTextLayout::FormatRange> formatsFor(const InlineText &content, const TextRun::Style &style)
{
    QList<QTextLayout::FormatRange> formats;
    for (const InlineText::Span &span : content.spans) {
        formats.append({span.start, span.length, formatOf(span.style, style)});
        if (span.style == SpanStyle::code)
            addRoomAround(span, content.text, formats);
    }
    return formats;
}

QString laidOutText(const InlineText &content)
{
    QString text = content.text;
    // QTextLayout breaks a line at a line separator, not at a line feed. One character replaces
    // one, so the offsets of spans still hold.
    ui::replaceCharacters(text, u'\n', QChar::LineSeparator);
    return text;
}

/// A layout of the text from `start` on.
std::unique_ptr<QTextLayout> newLayout(const InlineText &content, const TextRun::Style &style, qsizetype start = 0)
{
    QList<QTextLayout::FormatRange> formats = formatsFor(content, style);
    if (start > 0) {
        QList<QTextLayout::FormatRange> after;
        for (QTextLayout::FormatRange range : std::as_const(formats)) {
            const qsizetype end = range.start + range.length;
            if (end <= start)
                continue;
            // Ranges are cut to the tail and counted from its start. With a start of 10, a range
            // from 6 to 14 becomes 0 with length 4, and one from 12 to 15 becomes 2 with length 3.
            range.start = int(std::max<qsizetype>(range.start, start) - start);
            range.length = int(end - start) - range.start;
            after.append(range);
        }
        formats = std::move(after);
    }
    auto layout = std::make_unique<QTextLayout>(laidOutText(content).sliced(start), style.font());
    // The option comes from the whole text even for a tail, so that its direction is judged on the
    // same text as that of the lines above it.
    layout->setTextOption(optionFor(content, layout->font()));
    layout->setCacheEnabled(true);
    layout->setFormats(formats);
    return layout;
}

/// Where the text or the styles of its spans first differ. Markup that closes restyles what it encloses, and may take
/// its marks away.
qsizetype firstChange(const InlineText &before, const InlineText &now)
{
    const auto [left, right] = std::ranges::mismatch(before.text, now.text);
    // Where text was only appended, the mismatch is at the end of the old text, and that is the
    // change unless a span moves it up.
    qsizetype changed = left - before.text.begin();
    auto [was, is] = std::ranges::mismatch(before.spans, now.spans);
    if (was != before.spans.end() && is != now.spans.end() && was->start == is->start && was->style == is->style) {
        // A span that goes on, as a link does while its address comes, looks as it did but for its last character,
        // which a code span spaces out.
        changed = std::min<qsizetype>(changed, was->start + std::min(was->length, is->length) - 1);
        ++was;
        ++is;
    }
    // Spans come by their start.
    if (was != before.spans.end())
        changed = std::min<qsizetype>(changed, was->start);
    if (is != now.spans.end())
        changed = std::min<qsizetype>(changed, is->start);
    // An empty span at the start of the text would give -1 above.
    return std::max<qsizetype>(changed, 0);
}

/// Whether a layout that starts at `position` shapes its first characters as the whole text would: punctuation,
/// digits, spaces and emoji take the script of the text before them, which one that starts there cannot know.
bool startsInItsOwnScript(QStringView text, qsizetype position)
{
    if (position >= text.size())
        return false;
    char32_t character = text[position].unicode();
    if (text[position].isHighSurrogate() && position + 1 < text.size() && text[position + 1].isLowSurrogate())
        character = QChar::surrogateToUcs4(text[position], text[position + 1]);
    // The enumeration puts unknown, inherited and common before the real scripts. A Latin letter
    // passes; a digit, which is common, and a combining mark, which is inherited, do not.
    return QChar::script(character) > QChar::Script_Common;
}

/// The parts a run keeps before it lays out all of its lines anew in one.
constexpr size_t partsKept = 48;

} // namespace

qreal TextRun::Style::lineHeight() const
{
    // Rounded, so that lines do not drift off whole pixels: size 15 gives a height of 18 from
    // 18.3, and a baseline of 15 from 14.55.
    return std::round(size * lineHeightPerPoint);
}

qreal TextRun::Style::baseline() const
{
    return std::round(size * baselinePerPoint);
}

QFont TextRun::Style::font() const
{
    return ui::themeFont(size, weight, code ? ui::Typeface::Monospace : ui::Typeface::Sans);
}

TextRun::TextRun(QString source, Style style) : m_source(std::move(source)), m_style(style) {}
TextRun::TextRun(TextRun &&) noexcept = default;
TextRun &TextRun::operator=(TextRun &&) noexcept = default;
TextRun::~TextRun() = default;

void TextRun::grow(QString source)
{
    m_source = std::move(source);
    std::optional<InlineText> before = std::exchange(m_content, std::nullopt);
    // The old lines are of use only if they reached the old text's end at the present width.
    // isSliced() already parses the new source here, so a run that has just become too long drops
    // its parts.
    if (before && m_laidOut && m_brokenAt == m_width && m_width > 0 && !isSliced())
        keepSettledLines(*before);
    else
        m_parts.clear();
    // Cleared only after keepSettledLines, which counts the old lines through parts(): with the
    // flag down, parts() would lay out the new text behind them.
    m_laidOut = false;
    if (m_sliced && !m_sliced->isEmpty())
        m_sliced->grow(content().text, formatsFor(content(), m_style));
}

const QString &TextRun::text() const
{
    return content().text;
}

void TextRun::wrap(QPointF origin, qreal width)
{
    m_origin = origin;
    // At least the font's size, which also keeps a wrapped run from taking the width 0 that stands
    // for one line.
    m_width = std::max(width, m_style.size);
    const int lines = isSliced() ? std::max(1, sliced().estimatedLineCount()) : lineCount();
    // The last line has no spacing below it: three lines of height 18 with spacing 4 make 62, not
    // 66.
    m_height = lines * pitch() - m_style.lineSpacing;
}

bool TextRun::isBreaking() const
{
    const ui::SlicedLines *lines = slicedIfAny();
    return lines && !lines->isComplete();
}

void TextRun::breakFurther(std::chrono::milliseconds budget)
{
    if (ui::SlicedLines *lines = slicedIfAny())
        lines->breakFor(budget);
}

bool TextRun::isSliced() const
{
    // The width is asked first, so a run on one line is not parsed for this. Code is never sliced,
    // however long.
    return m_width > 0 && !m_style.code && content().text.size() > ui::longestLaidOutAtOnce;
}

ui::SlicedLines *TextRun::slicedIfAny() const
{
    // Looks up the lines without making any, unlike sliced(), so asking whether a run is still
    // breaking starts no work.
    return m_width > 0 && m_sliced ? m_sliced->find(m_width) : nullptr;
}

ui::SlicedLines &TextRun::sliced() const
{
    if (!m_sliced)
        m_sliced = std::make_unique<ui::SlicedWidths>();
    return m_sliced->at(m_width, [this] {
        const QFont font = m_style.font();
        // Its line feeds are made line separators a slice at a time, rather than in a copy of the whole.
        return ui::SlicedLines(content().text, font, m_width, optionFor(content(), font),
            formatsFor(content(), m_style), ui::SlicedLines::Pieces::paragraphsAndRuns);
    });
}

std::pair<int, int> TextRun::linesIn(const QRectF &area, int count) const
{
    if (area.isNull())
        return {0, count};
    const int first = std::max(0, int(std::floor((area.top() - top()) / pitch())));
    return {std::min(first, count), std::clamp(int(std::ceil((area.bottom() - top()) / pitch())) + 1, 0, count)};
}

ui::LinePlacement TextRun::placement() const
{
    return {.origin = m_origin, .pitch = pitch(), .height = m_style.lineHeight(), .baseline = m_style.baseline()};
}

void TextRun::place(QPointF origin)
{
    m_origin = origin;
    // Any lines broken at another width are dropped by parts() when next asked for, since it
    // compares widths.
    m_width = 0;
    m_height = m_style.lineHeight();
}

qreal TextRun::textWidth() const
{
    // Only the first line is measured, which is the whole run when it was placed on one line and
    // holds no line break. Rounded up, so that a column made from it is not a fraction too narrow.
    return std::ceil(parts().front().layout->lineAt(0).naturalTextWidth());
}

int TextRun::offsetAt(QPointF point) const
{
    if (isSliced())
        return int(sliced().positionAt(point, placement()));
    const int line = int((point.y() - top() + m_style.lineSpacing / 2) / pitch());
    int index = std::clamp(line, 0, lineCount() - 1);
    for (const Part &part : parts()) {
        if (index < part.lines)
            return int(part.start + part.layout->lineAt(index).xToCursor(point.x() - left()));
        index -= part.lines;
    }
    return 0;
}

std::optional<int> TextRun::lineStartAt(qreal y) const
{
    const int index = std::max(0, int((y - top()) / pitch()));
    if (!isSliced())
        return int(lineStart(std::min(index, lineCount() - 1)));
    const std::optional<ui::SlicedLines::Line> line = sliced().lineAt(index);
    return line ? std::optional<int>(int(line->start)) : std::nullopt;
}

std::optional<qreal> TextRun::topOfLineAt(int offset) const
{
    if (!isSliced()) {
        const int count = lineCount();
        int line = 0;
        // Stops at the last line that starts at or before the offset, so an offset past the end
        // gives the last line.
        while (line + 1 < count && lineStart(line + 1) <= offset)
            ++line;
        return top() + line * pitch();
    }
    return top() + sliced().reach(offset, ui::sliceBudget) * pitch();
}

MarkdownLink TextRun::linkAt(QPointF point) const
{
    const auto isUnderPoint = [point](const QRectF &rect) { return rect.contains(point); };
    for (const InlineText::Span &span : content().spans) {
        // A link that wraps has a rectangle on each of its lines, and a hit on one of them is
        // enough.
        if (span.style == SpanStyle::link
            && std::ranges::any_of(rects(span.start, span.start + span.length, QRectF(point, point)), isUnderPoint))
            return {span.address, content().text.mid(span.start, span.length)};
    }
    return {};
}

QList<QRectF> TextRun::rects(int start, int end, const QRectF &area) const
{
    if (isSliced())
        return sliced().rects(start, end, placement(), area);
    QList<QRectF> rects;
    int index = 0;
    for (const Part &part : parts()) {
        // Goes by the part's own count, not the layout's, which may still hold lines that a later
        // part has replaced.
        for (int at = 0; at < part.lines; ++at, ++index) {
            const QTextLine line = part.layout->lineAt(at);
            // Both ends are cut to the line, then counted from the part's start. In a part at 100,
            // a line from 120 to 150 and characters 110 to 135 give 20 to 35.
            const auto from = int(std::max<qsizetype>(start, part.start + line.textStart()) - part.start);
            const auto to =
                int(std::min<qsizetype>(end, part.start + line.textStart() + line.textLength()) - part.start);
            if (from >= to)
                continue;
            const qreal y = index * pitch();
            for (const auto &[left, right] : ui::stretchesOf(*part.layout, line, from, to))
                rects.append(QRectF(QPointF(left, y), QPointF(right, y + m_style.lineHeight())).translated(m_origin));
        }
    }
    return rects;
}

void TextRun::paint(QPainter &painter, const QColor &color) const
{
    QColor tint = color;
    tint.setAlphaF(codeSpanTint);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    for (const InlineText::Span &span : content().spans) {
        if (span.style != SpanStyle::code)
            continue;
        // The tints go down before any text, which is then drawn over them.
        for (const QRectF &rect : rects(span.start, span.start + span.length, painter.clipBoundingRect()))
            painter.drawRoundedRect(rect + codeSpanMargins, codeSpanRadius, codeSpanRadius);
    }
    painter.setPen(color);
    if (!isSliced()) {
        const QRectF clip = painter.clipBoundingRect();
        const std::vector<Part> &all = parts();
        // A lone part was laid out to the end of the text, so its whole layout may be drawn. With
        // several, an earlier layout can hold outdated lines past its count, which would show
        // under the new ones; hence the drawing line by line below.
        if (all.size() == 1) {
            all.front().layout->draw(&painter, m_origin, {}, clip);
            return;
        }
        const auto [first, last] = linesIn(clip, lineCount());
        int index = 0;
        for (const Part &part : all) {
            for (int at = std::max(first - index, 0); at < std::min(part.lines, last - index); ++at)
                part.layout->lineAt(at).draw(&painter, m_origin);
            index += part.lines;
        }
        return;
    }
    sliced().paint(painter, placement(), painter.clipBoundingRect());
}

const InlineText &TextRun::content() const
{
    // Parsed once and kept until grow() empties it.
    if (!m_content)
        m_content = contentOf(m_source);
    return *m_content;
}

InlineText TextRun::contentOf(const QString &source) const
{
    return m_style.code ? InlineText{.text = QString(source).remove(u'\r')} : parseInline(source);
}

qreal TextRun::unchangedHeight(const QString &shown) const
{
    // A run on one line, or one broken a slice at a time, is painted again whole.
    if (m_width <= 0 || isSliced())
        return 0;
    // The earlier source is parsed again for the comparison, while the lines are those of the run
    // as it is now.
    return settledLines(firstChange(contentOf(shown), content())) * pitch();
}

int TextRun::settledLines(qsizetype changed) const
{
    const int count = lineCount();
    int line = 0;
    while (line + 1 < count && lineStart(line + 1) <= changed)
        ++line;
    if (line == 0)
        return 0;
    // Where a line ends depends on its text and on the first word of the next, which did not fit on it: once that word
    // and the character after it came before the change, so that where it may break is known, the lines above the one
    // that changed stay. Otherwise that word may have moved up onto the line before.
    const qsizetype start = lineStart(line);
    // Looks no further than the change, up to where the old and new text agree.
    QTextBoundaryFinder words(QTextBoundaryFinder::Line, QStringView(content().text).sliced(start, changed - start));
    const qsizetype wordEnd = words.toNextBoundary();
    // The end of the slice counts as a boundary too, and the 2 rules it out. For a line at 41 and
    // a change at 50, a word of 5 gives 48 and keeps both lines above; one of 8 gives 51 and keeps
    // only the first.
    return wordEnd > 0 && start + wordEnd + 2 <= changed ? line : line - 1;
}

void TextRun::keepSettledLines(const InlineText &before)
{
    const InlineText &now = content();
    // Starting over at this many parts bounds how many each walk over the lines passes through.
    if (m_parts.size() >= partsKept || !ui::laysOutLeftToRight(now.text)) {
        m_parts.clear();
        return;
    }
    int kept = settledLines(firstChange(before, now));
    // The rest is shaped without the text before it, so the cut moves up until it falls before a
    // character that needs none. A line that starts with a digit is therefore laid out again with
    // the one above.
    while (kept > 0 && !startsInItsOwnScript(now.text, lineStart(kept)))
        --kept;
    if (kept == 0) {
        m_parts.clear();
        return;
    }
    int index = 0;
    auto part = m_parts.begin();
    // Stops at the part that holds the last line kept. With parts of 4, 3 and 5 lines and 6 to
    // keep, that is the second, whose count becomes 2, and the third is erased.
    for (; part != m_parts.end() && index + part->lines < kept; ++part)
        index += part->lines;
    part->lines = kept - index;
    m_parts.erase(part + 1, m_parts.end());
}

const std::vector<TextRun::Part> &TextRun::parts() const
{
    // Takes note of the present width while comparing it with the one before. At another width no
    // line holds, not even those that grow() kept.
    if (std::exchange(m_brokenAt, m_width) != m_width || m_parts.empty()) {
        m_parts.clear();
        m_laidOut = false;
    }
    if (m_laidOut)
        return m_parts;
    int kept = 0;
    for (const Part &part : m_parts)
        kept += part.lines;
    // One past the last line kept, for which lineStart gives the place where that line ends.
    const qsizetype start = kept > 0 ? lineStart(kept) : 0;
    Part rest{.layout = newLayout(content(), m_style, start), .start = start};
    // The first baseline lies below the lines kept, so every part can be drawn at the run's
    // origin. With two lines kept, a pitch of 22 and a baseline of 15, it is at 59.
    rest.lines = ui::breakAllLines(
        *rest.layout, m_width > 0 ? m_width : unlimitedWidth, m_style.baseline() + kept * pitch(), pitch());
    m_parts.push_back(std::move(rest));
    m_laidOut = true;
    return m_parts;
}

int TextRun::lineCount() const
{
    int count = 0;
    for (const Part &part : parts())
        count += part.lines;
    return count;
}

qsizetype TextRun::lineStart(int index) const
{
    // Reads m_parts as they stand, since parts() itself calls this while it lays out the rest.
    // They must not be empty: callers count the lines first or know that some were kept.
    for (const Part &part : m_parts) {
        if (index < part.lines)
            return part.start + part.layout->lineAt(index).textStart();
        index -= part.lines;
    }
    // Past the lines kept: where the last one ends.
    const Part &last = m_parts.back();
    const QTextLine line = last.layout->lineAt(last.lines - 1);
    return last.start + line.textStart() + line.textLength();
}
