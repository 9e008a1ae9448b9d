#include "Design/PlainTextLayout.h"

#include "Design/TextLines.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include <cmath>

namespace {

/// The characters that a change lays out at once, from the paragraph in sight on.
constexpr qsizetype laidOutAtOnce = 1 << 12;
/// Beyond any document's edge: a rectangle to its end.
constexpr qreal everywhere = 1e9;
/// Where Qt puts the baseline in a line of a fixed height, from its top.
constexpr double baselineOfPitch = 0.8;

bool isLong(const QTextBlock &block)
{
    return block.length() > ui::longestEditedAtOnce;
}

/// The paragraph as its layout holds it: with the text that an input method has not yet committed.
QString shownText(const QTextBlock &block)
{
    QString text = block.text();
    const QTextLayout *layout = block.layout();
    if (!layout->preeditAreaText().isEmpty())
        text.insert(layout->preeditAreaPosition(), layout->preeditAreaText());
    return text;
}

/// The selections that fall within `length` characters from `from`, from there.
QList<QTextLayout::FormatRange> selectionsIn(
    const QAbstractTextDocumentLayout::PaintContext &context, int from, int length)
{
    QList<QTextLayout::FormatRange> ranges;
    for (const QAbstractTextDocumentLayout::Selection &selection : context.selections) {
        const int start = std::max(selection.cursor.selectionStart() - from, 0);
        const int end = std::min(selection.cursor.selectionEnd() - from, length);
        if (start < end)
            ranges.append({start, end - start, selection.format});
    }
    return ranges;
}

} // namespace

/// The lines of a paragraph too long to lay out at once, at the last two widths, as every view keeps those of a text
/// that it slices.
struct PlainTextLayout::LongParagraph final : QTextBlockUserData {
    ui::SlicedWidths widths;
    /// The font and the wrapping that they were broken with, as `m_style` counts them.
    int style = -1;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    /// Its text changed since they were broken: the lines of what stays as it was are kept.
    bool changed = false;
    /// What an input method was composing in it, and the composition's formats, when they were broken: Qt ends a
    /// composition without a word to the layout when the paragraph is clicked.
    int composedAt = -1;
    QString composed;
    QList<QTextLayout::FormatRange> formats;

    bool composesAs(const QTextLayout &layout) const
    {
        return composedAt == layout.preeditAreaPosition() && composed == layout.preeditAreaText()
            && formats == layout.formats();
    }
};

PlainTextLayout::PlainTextLayout(QTextDocument *document)
    : QAbstractTextDocumentLayout(document),
      m_document(document),
      m_length(document->characterCount()),
      m_blockCount(document->blockCount())
{
    m_slices.setSingleShot(true);
    m_slices.setInterval(0);
    connect(&m_slices, &QTimer::timeout, this, &PlainTextLayout::layOutSlice);
    m_settings = currentSettings();
    m_advance = QFontMetricsF(m_settings.font).averageCharWidth();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        block.setLineCount(std::max(1, estimatedLines(block)));
}

void PlainTextLayout::setLinePitch(int pitch)
{
    if (std::exchange(m_pitch, pitch) != pitch)
        documentChanged(0, 0, m_document->characterCount());
}

PlainTextLayout::Settings PlainTextLayout::currentSettings() const
{
    const qreal margin = m_document->documentMargin();
    const QTextOption option = m_document->defaultTextOption();
    const QFont font = m_document->defaultFont();
    return {.width = m_document->pageSize().width() - 2 * margin,
        .font = font,
        .wrapMode = option.wrapMode(),
        .designMetrics = option.useDesignMetrics(),
        .pitch = m_pitch > 0 ? m_pitch : int(std::ceil(QFontMetricsF(font).lineSpacing())),
        .margin = margin};
}

QTextOption PlainTextLayout::textOption(QStringView paragraph) const
{
    QTextOption option = m_document->defaultTextOption();
    ui::setParagraphDirection(option, paragraph);
    return option;
}

qreal PlainTextLayout::blockTop(const QTextBlock &block) const
{
    return m_settings.margin + qreal(block.firstLineNumber()) * m_settings.pitch;
}

int PlainTextLayout::totalLines() const
{
    const QTextBlock last = m_document->lastBlock();
    return last.firstLineNumber() + last.lineCount();
}

QTextBlock PlainTextLayout::blockAt(qreal y) const
{
    const int line = int(std::floor((y - m_settings.margin) / m_settings.pitch));
    return m_document->findBlockByLineNumber(std::clamp(line, 0, std::max(0, totalLines() - 1)));
}

qreal PlainTextLayout::lineOffset(const QTextLine &line) const
{
    // As Qt rounds them, to a 64th of a pixel.
    const double ascent = std::round((line.ascent() + std::max(line.leading(), qreal(0))) * 64) / 64;
    const double baseline = std::floor(m_settings.pitch * 64 * baselineOfPitch) / 64;
    return baseline - ascent;
}

bool PlainTextLayout::layOut(const QTextBlock &block)
{
    QTextLayout &layout = *block.layout();
    const QString text = shownText(block);
    layout.setTextOption(textOption(text));
    ui::LineBreaker breaker(layout, text);
    layout.beginLayout();
    int index = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++index) {
        breaker.setLineWidth(line, m_settings.width);
        line.setPosition({0, qreal(index) * m_settings.pitch + lineOffset(line)});
    }
    layout.endLayout();
    layout.setPosition({});
    QTextBlock(block).setUserState(m_generation);
    return setLines(block, std::max(1, layout.lineCount()));
}

ui::SlicedLines &PlainTextLayout::longLines(const QTextBlock &block)
{
    auto *paragraph = dynamic_cast<LongParagraph *>(block.userData());
    if (!paragraph) {
        paragraph = new LongParagraph;
        QTextBlock(block).setUserData(paragraph);
    }
    // The text as it is shown, with what an input method composes in it, in the formats that it gives that.
    const QTextLayout &own = *block.layout();
    std::optional<QString> text;
    const auto shown = [&]() -> const QString & {
        if (!text)
            text = shownText(block);
        return *text;
    };
    const bool composed = !paragraph->composesAs(own);
    if (paragraph->style != m_style) {
        paragraph->widths.clear();
        paragraph->style = m_style;
    } else if (std::exchange(paragraph->changed, false) || composed) {
        // Its lines hold only in the direction that they were shaped in.
        if (ui::paragraphDirection(shown()) != paragraph->direction)
            paragraph->widths.clear();
        else
            paragraph->widths.grow(shown(), own.formats());
    }
    if (composed) {
        paragraph->composedAt = own.preeditAreaPosition();
        paragraph->composed = own.preeditAreaText();
        paragraph->formats = own.formats();
    }
    return paragraph->widths.at(m_settings.width, [&] {
        paragraph->direction = ui::paragraphDirection(shown());
        return ui::SlicedLines(shown(), m_settings.font, m_settings.width, textOption(shown()), own.formats());
    });
}

const ui::SlicedLines *PlainTextLayout::longLinesIfAny(const QTextBlock &block) const
{
    const auto *paragraph = dynamic_cast<const LongParagraph *>(block.userData());
    if (!paragraph || paragraph->style != m_style || paragraph->changed || !paragraph->composesAs(*block.layout()))
        return nullptr;
    return paragraph->widths.find(m_settings.width);
}

void PlainTextLayout::ensureLines(const QTextBlock &block)
{
    if (!hasWidth())
        return;
    if (isLong(block)) {
        longLines(block);
        setLines(block, estimatedLines(block));
        return;
    }
    if (block.userState() != m_generation || block.layout()->lineCount() == 0)
        layOut(block);
}

int PlainTextLayout::estimatedLines(const QTextBlock &block) const
{
    if (!hasWidth())
        return 1;
    // Those of a long paragraph that are broken, and the rest from their mean length.
    if (const ui::SlicedLines *lines = longLinesIfAny(block); lines && !lines->lines().empty())
        return std::max(1, lines->estimatedLineCount());
    const double advance = double(block.length() - 1) * m_advance;
    return std::max(1, int(std::ceil(advance / m_settings.width)));
}

bool PlainTextLayout::setLines(const QTextBlock &block, int lines)
{
    const int before = block.lineCount();
    if (before == lines)
        return false;
    if (blockTop(block) + qreal(before) * m_settings.pitch <= m_viewTop)
        m_shift += qreal(lines - before) * m_settings.pitch;
    QTextBlock(block).setLineCount(lines);
    return true;
}

void PlainTextLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    const int length = m_document->characterCount();
    // The document asks for the whole to be laid out again when its width, font or margin changes.
    const bool relayout = charsRemoved == 0 && charsAdded == length && length == m_length;
    m_length = length;
    m_shift = 0;
    QRectF changed(0, 0, everywhere, everywhere);
    const int blocks = m_document->blockCount();
    const bool sameBlocks = std::exchange(m_blockCount, blocks) == blocks;
    bool newSettings = false;
    qreal heldShift = 0;
    if (const Settings now = currentSettings(); !(now == m_settings)) {
        newSettings = true;
        // What is at the top of the view stays there, by its character: laid out anew, the lines above it are others.
        if (!m_keptAt)
            holdPlaceInView();
        const bool hadWidth = hasWidth();
        const Settings previous = m_settings;
        m_settings = now;
        m_advance = QFontMetricsF(now.font).averageCharWidth();
        ++m_generation;
        if (!now.breaksAs(previous))
            ++m_style;
        for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
            block.clearLayout();
            // Estimated without a width, every paragraph had one line.
            if (!hadWidth && hasWidth())
                setLines(block, estimatedLines(block));
        }
        walkOn(m_document->begin());
        if (hasWidth())
            heldShift = heldPlaceShift().value_or(0);
        layOutSome(blockAt(m_viewTop + heldShift));
    }
    if (!relayout) {
        m_keptAt.reset();
        m_heldCharacter = -1;
        const QTextBlock first = m_document->findBlock(from);
        const QTextBlock last = m_document->findBlock(from + charsAdded);
        qsizetype budget = laidOutAtOnce;
        QTextBlock estimated;
        bool moved = false;
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            // Its lines would otherwise stand, for the caret's moves, and be measured against its new text.
            block.clearLayout();
            if (block.userState() != -1)
                block.setUserState(-1);
            auto *paragraph = dynamic_cast<LongParagraph *>(block.userData());
            if (paragraph && !isLong(block))
                block.setUserData(nullptr);
            else if (paragraph)
                paragraph->changed = true;
            const bool inSight = m_viewHeight <= 0 || blockTop(block) < m_viewTop + 2 * m_viewHeight;
            if (!isLong(block) && hasWidth() && budget > 0 && inSight) {
                budget -= block.length();
                moved = layOut(block) || moved;
            } else {
                moved = setLines(block, estimatedLines(block)) || moved;
                if (!estimated.isValid())
                    estimated = block;
            }
            if (block == last)
                break;
        }
        if (estimated.isValid())
            walkOn(estimated);
        // What follows the change moves only when lines came or went.
        if (!newSettings) {
            const qreal top = blockTop(first);
            const bool shifts = moved || charsRemoved > 0 || !sameBlocks || !last.isValid();
            const qreal bottom = shifts ? everywhere : blockTop(last) + qreal(last.lineCount()) * m_settings.pitch;
            changed = QRectF(0, top, everywhere, bottom - top);
        }
    }
    m_shift = 0;
    Q_EMIT update(changed);
    reportSize();
    if (heldShift != 0) {
        const QScopedValueRollback shifting(m_shifting, true);
        Q_EMIT shiftedAbove(heldShift);
    }
}

std::optional<int> PlainTextLayout::holdPlaceAt(int y)
{
    m_heldCharacter = -1;
    const QTextBlock block = blockAt(y);
    if (!hasWidth() || !block.isValid())
        return std::nullopt;
    const qreal top = blockTop(block);
    int index = std::max(0, int(std::floor((y - top) / m_settings.pitch)));
    std::optional<qsizetype> start;
    if (const ui::SlicedLines *lines = longLinesIfAny(block); isLong(block) && lines) {
        if (const std::optional<ui::SlicedLines::Line> line = lines->lineAt(index))
            start = line->start;
    } else if (!isLong(block) && block.userState() == m_generation && index < block.layout()->lineCount()) {
        start = block.layout()->lineAt(index).textStart();
    }
    // A paragraph that has only an estimate holds its place by its top.
    if (!start)
        index = 0;
    m_heldCharacter = block.position() + int(start.value_or(0));
    return int(std::round(top + index * m_settings.pitch));
}

std::optional<int> PlainTextLayout::heldPlace()
{
    const QTextBlock block = m_document->findBlock(m_heldCharacter);
    if (m_heldCharacter < 0 || !hasWidth() || !block.isValid())
        return std::nullopt;
    const int offset = m_heldCharacter - block.position();
    int index = 0;
    if (isLong(block)) {
        index = longLines(block).reach(offset, ui::sliceBudget);
        setLines(block, estimatedLines(block));
    } else {
        ensureLines(block);
        if (const QTextLine line = block.layout()->lineForTextPosition(offset); line.isValid())
            index = line.lineNumber();
    }
    return int(std::round(blockTop(block) + index * m_settings.pitch));
}

void PlainTextLayout::holdPlaceInView()
{
    m_keptAt.reset();
    if (!hasWidth() || m_viewTop <= 0)
        return;
    // The line that the reader sees first, the first that shows the greater part of itself, as a scroll view keeps
    // it: one that shows only its last few points at the top would keep, at a narrower width, the rest of its words
    // on the lines that the reader sees, and what they saw first below them.
    if (const std::optional<int> top = holdPlaceAt(int(std::floor(m_viewTop + m_settings.pitch / 2.0))))
        m_keptAt = *top - m_viewTop;
}

std::optional<qreal> PlainTextLayout::heldPlaceShift()
{
    const std::optional<int> top = m_keptAt ? heldPlace() : std::nullopt;
    if (!top)
        return std::nullopt;
    return *top - *m_keptAt - m_viewTop;
}

void PlainTextLayout::layOutSome(QTextBlock from)
{
    if (!hasWidth())
        return;
    for (qsizetype budget = laidOutAtOnce; from.isValid() && budget > 0; from = from.next()) {
        if (isLong(from))
            break;
        budget -= from.length();
        ensureLines(from);
    }
}

void PlainTextLayout::walkOn(const QTextBlock &from)
{
    m_walk = m_walk < 0 ? from.position() : std::min(m_walk, from.position());
    if (hasWidth())
        m_slices.start();
}

void PlainTextLayout::layOutSlice()
{
    if (m_walk < 0 || !hasWidth())
        return;
    QElapsedTimer timer;
    timer.start();
    const auto budget = ui::sliceBudget.count();
    QTextBlock block = m_document->findBlock(m_walk);
    // Only what lies from the first paragraph laid out on can look different, so a walk below the view paints nothing.
    const qreal changedTop = block.isValid() ? blockTop(block) : everywhere;
    while (block.isValid() && timer.elapsed() < budget) {
        if (isLong(block)) {
            const bool done = longLines(block).breakFor(std::chrono::milliseconds(budget - timer.elapsed()));
            setLines(block, estimatedLines(block));
            if (!done)
                break;
        } else {
            ensureLines(block);
        }
        block = block.next();
    }
    m_walk = block.isValid() ? block.position() : -1;
    // Kept by its character, what is at the top stays there as the lines of its own paragraph are broken too.
    if (const std::optional<qreal> shift = hasWidth() ? heldPlaceShift() : std::nullopt)
        m_shift = *shift;
    reportSize();
    if (const qreal shift = std::exchange(m_shift, 0); shift != 0) {
        const QScopedValueRollback shifting(m_shifting, true);
        Q_EMIT shiftedAbove(shift);
    }
    Q_EMIT update(QRectF(0, changedTop, everywhere, everywhere));
    if (m_walk >= 0)
        m_slices.start();
}

void PlainTextLayout::reportSize()
{
    if (const QSizeF size = documentSize(); size != m_reportedSize) {
        m_reportedSize = size;
        Q_EMIT documentSizeChanged(size);
    }
}

QSizeF PlainTextLayout::documentSize() const
{
    return {std::max(qreal(0), m_document->pageSize().width()),
        qreal(totalLines()) * m_settings.pitch + 2 * m_settings.margin};
}

QRectF PlainTextLayout::frameBoundingRect(QTextFrame *frame) const
{
    return frame == m_document->rootFrame() ? QRectF(QPointF(), documentSize()) : QRectF();
}

QRectF PlainTextLayout::blockBoundingRect(const QTextBlock &block) const
{
    if (!block.isValid())
        return {};
    const_cast<PlainTextLayout *>(this)->ensureLines(block);
    return {m_settings.margin, blockTop(block), m_settings.width, qreal(block.lineCount()) * m_settings.pitch};
}

int PlainTextLayout::hitTest(const QPointF &point, Qt::HitTestAccuracy) const
{
    auto &self = const_cast<PlainTextLayout &>(*this);
    const QTextBlock block = blockAt(point.y());
    if (!block.isValid() || !hasWidth())
        return 0;
    self.ensureLines(block);
    const int index = int(std::floor((point.y() - blockTop(block)) / m_settings.pitch));
    const qreal x = point.x() - m_settings.margin;
    if (isLong(block)) {
        const qsizetype position = self.longLines(block).positionAt(point, placementOf(block));
        // The lines that the point had broken count from now on.
        self.setLines(block, estimatedLines(block));
        return block.position() + int(position);
    }
    const QTextLayout &layout = *block.layout();
    if (layout.lineCount() == 0)
        return block.position();
    const QTextLine line = layout.lineAt(std::clamp(index, 0, layout.lineCount() - 1));
    return block.position() + line.xToCursor(x);
}

void PlainTextLayout::draw(QPainter *painter, const PaintContext &context)
{
    if (!hasWidth())
        return;
    const QRectF clip = context.clip.isValid() ? context.clip : QRectF(QPointF(), documentSize());
    painter->save();
    painter->setPen(context.palette.color(QPalette::Text));
    for (QTextBlock block = blockAt(clip.top()); block.isValid() && blockTop(block) < clip.bottom();
        block = block.next()) {
        ensureLines(block);
        if (isLong(block))
            drawLongBlock(*painter, context, block, clip);
        else
            drawBlock(*painter, context, block, clip);
    }
    painter->restore();
    m_shift = 0;
    // Not while the editor paints.
    if (documentSize() != m_reportedSize)
        QMetaObject::invokeMethod(this, &PlainTextLayout::reportSize, Qt::QueuedConnection);
}

void PlainTextLayout::drawBlock(
    QPainter &painter, const PaintContext &context, const QTextBlock &block, const QRectF &clip)
{
    QTextLayout &layout = *block.layout();
    const QPointF origin(m_settings.margin, blockTop(block));
    const int position = block.position();
    const int length = block.length();
    layout.draw(&painter, origin, selectionsIn(context, position, length - 1), clip);
    // A selection that goes on past the paragraph's end shows a space's width after its last line.
    for (const Selection &selection : context.selections) {
        if (selection.cursor.selectionStart() < position + length
            && selection.cursor.selectionEnd() >= position + length && layout.lineCount() > 0) {
            const QTextLine last = layout.lineAt(layout.lineCount() - 1);
            const qreal space = QFontMetricsF(m_settings.font).horizontalAdvance(u' ');
            painter.fillRect(
                QRectF(origin.x() + last.naturalTextWidth() + last.x(),
                    origin.y() + qreal(layout.lineCount() - 1) * m_settings.pitch, space, m_settings.pitch),
                selection.format.background());
        }
    }
    if (const int caret = caretIn(block, context.cursorPosition); caret >= 0)
        layout.drawCursor(&painter, origin, caret, cursorWidth());
}

int PlainTextLayout::caretIn(const QTextBlock &block, int cursorPosition)
{
    // During a composition Qt gives where its caret is in the composed text, as a position below -1.
    const QTextLayout &layout = *block.layout();
    if (cursorPosition < -1)
        return layout.preeditAreaText().isEmpty() ? -1 : layout.preeditAreaPosition() - (cursorPosition + 2);
    const int offset = cursorPosition - block.position();
    return offset >= 0 && offset < block.length() ? offset : -1;
}

int PlainTextLayout::cursorWidth() const
{
    return std::max(1, property("cursorWidth").toInt());
}

void PlainTextLayout::drawLongBlock(
    QPainter &painter, const PaintContext &context, const QTextBlock &block, const QRectF &clip)
{
    longLines(block).paint(painter, placementOf(block), clip,
        selectionsIn(context, block.position(), block.length() - 1),
        {.position = caretIn(block, context.cursorPosition), .width = cursorWidth()});
}

bool PlainTextLayout::isSliced(const QTextBlock &block) const
{
    return block.isValid() && isLong(block) && hasWidth();
}

QRectF PlainTextLayout::caretRect(int position, int composed, std::chrono::milliseconds budget)
{
    const QTextBlock block = m_document->findBlock(position);
    if (!block.isValid() || !hasWidth())
        return {};
    // In the shown text, as Qt finds it there.
    const QTextLayout &own = *block.layout();
    int offset = position - block.position();
    if (composed != 0 && !own.preeditAreaText().isEmpty()) {
        if (offset == own.preeditAreaPosition())
            offset += composed;
        else if (offset > own.preeditAreaPosition())
            offset += int(own.preeditAreaText().size());
    }
    ensureLines(block);
    if (isLong(block)) {
        const QRectF rect = longLines(block).caretRect(offset, placementOf(block), cursorWidth(), budget);
        // The lines that it broke count from now on.
        setLines(block, estimatedLines(block));
        return rect;
    }
    const QPointF origin(m_settings.margin, blockTop(block));
    const QTextLine line = own.lineForTextPosition(offset);
    if (!line.isValid())
        return {origin, QSizeF(cursorWidth(), m_settings.pitch)};
    return {origin.x() + line.cursorToX(offset), origin.y() + line.y(), qreal(cursorWidth()), line.height()};
}

PlainTextLayout::ShownLine PlainTextLayout::lineHolding(const QTextBlock &block, int offset)
{
    ensureLines(block);
    if (isLong(block)) {
        ui::SlicedLines &lines = longLines(block);
        const int index = lines.reach(offset, std::chrono::hours(1));
        setLines(block, estimatedLines(block));
        const std::optional<ui::SlicedLines::Line> line = lines.lineAt(index);
        if (!line)
            return {.index = index, .start = offset};
        const qsizetype shown = block.length() - 1 + block.layout()->preeditAreaText().size();
        return {.index = index,
            .start = int(line->start),
            .length = int(line->length),
            .isLast = line->start + line->length >= shown};
    }
    const QTextLayout &layout = *block.layout();
    const QTextLine line = layout.lineForTextPosition(offset);
    if (!line.isValid())
        return {};
    return {.index = line.lineNumber(),
        .start = line.textStart(),
        .length = line.textLength(),
        .isLast = line.lineNumber() == layout.lineCount() - 1};
}

qreal PlainTextLayout::xOf(const QTextBlock &block, const ShownLine &line, int offset)
{
    if (isLong(block))
        return longLines(block).shaped({line.start, line.length}).lineAt(0).cursorToX(offset - line.start);
    const QTextLine own = block.layout()->lineAt(line.index);
    return own.isValid() ? own.cursorToX(offset) : 0;
}

int PlainTextLayout::offsetAt(const QTextBlock &block, const ShownLine &line, qreal x)
{
    if (!isLong(block)) {
        const QTextLine own = block.layout()->lineAt(line.index);
        return own.isValid() ? own.xToCursor(x) : line.start;
    }
    ui::SlicedLines &lines = longLines(block);
    const auto at = int(lines.positionOnLine(line.index, x).value_or(line.start) - line.start);
    // The end of a line that the paragraph goes on after is where the next line starts, and shows there.
    if (at == line.length && !line.isLast && at > 0)
        return line.start + lines.shaped({line.start, line.length}).previousCursorPosition(at);
    return line.start + at;
}

std::optional<int> PlainTextLayout::movedAcross(const QTextBlock &block, int offset, bool right)
{
    ui::SlicedLines &lines = longLines(block);
    const ShownLine line = lineHolding(block, offset);
    // The end of a line that the paragraph goes on after belongs to the next line, so it is no place on this one.
    const auto onLine = [](const ShownLine &on, int at) { return at < on.length || on.isLast; };
    const int from = offset - line.start;
    QTextLayout &shaped = lines.shaped({line.start, line.length});
    if (const int to = right ? shaped.rightCursorPosition(from) : shaped.leftCursorPosition(from);
        to != from && onLine(line, to))
        return block.position() + line.start + to;
    // Past the line's edge: on to the edge that the next or the previous line has there, as Qt goes.
    const auto edge = [&](const ShownLine &on, bool rightmost) {
        QTextLayout &edgeLine = lines.shaped({on.start, on.length});
        const QTextLine shown = edgeLine.lineAt(0);
        int at = shown.xToCursor(rightmost ? shown.naturalTextWidth() + 1 : -1);
        if (!onLine(on, at))
            at = rightmost ? edgeLine.leftCursorPosition(at) : edgeLine.rightCursorPosition(at);
        return block.position() + on.start + at;
    };
    const bool rightToLeft = ui::paragraphDirection(block.text()) == Qt::RightToLeft;
    if (right != rightToLeft) {
        if (line.isLast)
            return block.next().isValid() ? block.next().position() : block.position() + offset;
        return edge(lineHolding(block, line.start + line.length), rightToLeft);
    }
    if (line.start == 0)
        return block.previous().isValid() ? block.position() - 1 : block.position() + offset;
    return edge(lineHolding(block, line.start - 1), !rightToLeft);
}

std::optional<int> PlainTextLayout::movedCaret(int position, QTextCursor::MoveOperation move, qreal &x)
{
    const QTextBlock block = m_document->findBlock(position);
    if (!block.isValid() || !hasWidth())
        return std::nullopt;
    const int offset = position - block.position();
    switch (move) {
    case QTextCursor::Up:
    case QTextCursor::Down: {
        const ShownLine line = lineHolding(block, offset);
        QTextBlock target = block;
        int into = 0;
        if (move == QTextCursor::Up && line.start > 0) {
            into = line.start - 1;
        } else if (move == QTextCursor::Down && !line.isLast) {
            into = line.start + line.length;
        } else {
            target = move == QTextCursor::Up ? block.previous() : block.next();
            into = move == QTextCursor::Up ? target.length() - 1 : 0;
        }
        if (!isSliced(block) && !isSliced(target))
            return std::nullopt;
        if (x < 0)
            x = xOf(block, line, offset);
        if (!target.isValid())
            return position;
        return target.position() + offsetAt(target, lineHolding(target, into), x);
    }
    case QTextCursor::StartOfLine:
        if (!isSliced(block))
            return std::nullopt;
        return block.position() + lineHolding(block, offset).start;
    case QTextCursor::EndOfLine: {
        if (!isSliced(block))
            return std::nullopt;
        const ShownLine line = lineHolding(block, offset);
        int end = line.start + line.length;
        // Before the space that a line ends with, as Qt's own End goes, so that the caret stays on it.
        if (!line.isLast && end > line.start && block.text().at(end - 1).isSpace())
            --end;
        return block.position() + end;
    }
    case QTextCursor::Left:
    case QTextCursor::Right:
        // Left to right throughout, they are Qt's own moves by characters, which need no lines.
        if (!isSliced(block) || ui::laysOutLeftToRight(block.text()))
            return std::nullopt;
        return movedAcross(block, offset, move == QTextCursor::Right);
    default:
        return std::nullopt;
    }
}

ui::LinePlacement PlainTextLayout::placementOf(const QTextBlock &block) const
{
    const qreal pitch = m_settings.pitch;
    return {.origin = {m_settings.margin, blockTop(block)},
        .pitch = pitch,
        .height = pitch,
        .baseline = std::floor(pitch * 64 * baselineOfPitch) / 64,
        .leadingInAscent = true};
}
