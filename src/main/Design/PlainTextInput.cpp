#include "Design/PlainTextInput.h"

#include "Core/Phrase.h"
#include "Design/Engine/SteadyScrollBar.h"
#include "Design/PlainTextLayout.h"
#include "Design/TextLines.h"

#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace {

constexpr double pitchPerSize = 1.4;
/// Where Qt puts the baseline in a line of a fixed height.
constexpr double fixedLineAscent = 0.8;
/// Keeps the caret off the placeholder's first letter.
constexpr int caretRoom = 1;

int lineCountAt(QTextLayout &layout, int width)
{
    return ui::breakAllLines(layout, width);
}

/// The narrowest width at which text that wraps takes no more lines than at `width`, so that its last line is not a
/// lone word. Text that would not show whole keeps `width`.
int evenWidth(QTextLayout &layout, int width, int lineCount)
{
    const int lines = lineCountAt(layout, width);
    if (lines < 2 || lines > lineCount)
        return width;
    return ui::balancedWidth(width, lines, [&](int narrower) { return lineCountAt(layout, narrower); });
}

} // namespace

PlainTextInput::PlainTextInput(QWidget *parent) : QTextEdit(parent), m_layout(new PlainTextLayout(document()))
{
    setVerticalScrollBar(new ui::SteadyScrollBar(Qt::Vertical, this));
    // Qt gave the layout that this one replaces the caret's width.
    m_layout->setProperty("cursorWidth", document()->documentLayout()->property("cursorWidth"));
    document()->setDocumentLayout(m_layout);
    m_layout->setLinePitch(linePitch());
    setAcceptRichText(false);
    setTabChangesFocus(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The text's own changes repaint only the lines that they moved (the layout says which), so that a text that grows
    // below the view paints nothing in sight; only the placeholder's coming or going repaints the whole view.
    connect(document(), &QTextDocument::contentsChange, this, [this] { m_typedText.reset(); });
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (const bool empty = document()->isEmpty(); std::exchange(m_isEmpty, empty) != empty)
            viewport()->update();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
        [this](int top) { m_layout->setView(top, viewport()->height()); });
    m_pieces.setSingleShot(true);
    m_pieces.setInterval(0);
    connect(&m_pieces, &QTimer::timeout, this, &PlainTextInput::loadPiece);
    // Paragraphs above the view that are laid out after an estimate leave what is in sight where it was.
    connect(m_layout, &PlainTextLayout::shiftedAbove, this,
        [this](qreal delta) { verticalScrollBar()->setValue(verticalScrollBar()->value() + qRound(delta)); });
    // Qt's editor keeps the caret in sight and repaints it, and the selection, where the paragraph's own layout places
    // them, and a paragraph laid out a slice at a time has none: there the caret is kept in sight by where it is
    // shown, and where it leaves or enters such a paragraph, or blinks in it, the view is repainted here. Qt's editor
    // asks for both through the control that it keeps the text in.
    const auto repaintSliced = [this] {
        if (std::exchange(m_caretWasSliced, caretIsSliced()) || m_caretWasSliced)
            viewport()->update();
    };
    connect(this, &QTextEdit::cursorPositionChanged, this, repaintSliced);
    connect(this, &QTextEdit::selectionChanged, this, repaintSliced);
    for (QObject *control : children()) {
        if (!control->inherits("QWidgetTextControl"))
            continue;
        if (disconnect(control, SIGNAL(visibilityRequest(QRectF)), this, nullptr))
            connect(control, SIGNAL(visibilityRequest(QRectF)), this, SLOT(showRequested(QRectF)));
        connect(control, SIGNAL(updateRequest(QRectF)), this, SLOT(repaintRequested()));
    }
}

void PlainTextInput::showRequested(const QRectF &rect)
{
    // Qt's editor asks for the caret by the place that it finds for it, which is the paragraph's top in one laid out a
    // slice at a time; the pointer of a drag, by a point.
    const QRectF qtCaret =
        QRectF(cursorRect()).translated(horizontalScrollBar()->value(), verticalScrollBar()->value());
    if (caretIsSliced() && std::abs(rect.top() - qtCaret.top()) < 1 && std::abs(rect.height() - qtCaret.height()) < 1)
        showCaret();
    else
        QMetaObject::invokeMethod(this, "_q_ensureVisible", Qt::DirectConnection, Q_ARG(QRectF, rect));
}

void PlainTextInput::repaintRequested()
{
    if (!caretIsSliced())
        return;
    // Not worth breaking lines for, which a new width may leave unbroken far into a paragraph.
    const QRectF caret = m_layout->caretRect(textCursor().position(), m_composedCaret, std::chrono::milliseconds(0));
    viewport()->update(caret.translated(0, -verticalScrollBar()->value()).toAlignedRect().adjusted(-2, 0, 2, 0));
}

QVariant PlainTextInput::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Where the caret and the selection's other end are shown, in the view, as Qt's editor gives them.
    if ((query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle) && caretIsSliced()) {
        const QTextCursor cursor = textCursor();
        const bool isCaret = query == Qt::ImCursorRectangle;
        const QRectF rect =
            m_layout->caretRect(isCaret ? cursor.position() : cursor.anchor(), isCaret ? m_composedCaret : 0);
        return rect.translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    }
    return QTextEdit::inputMethodQuery(query);
}

bool PlainTextInput::caretIsSliced() const
{
    return m_layout->isSliced(textCursor().block());
}

void PlainTextInput::showCaret()
{
    const QRectF caret = m_layout->caretRect(textCursor().position(), m_composedCaret);
    QScrollBar &bar = *verticalScrollBar();
    const int top = int(std::floor(caret.top()));
    const int bottom = int(std::ceil(caret.bottom()));
    if (top < bar.value())
        bar.setValue(top);
    else if (bottom > bar.value() + viewport()->height())
        bar.setValue(bottom - viewport()->height());
}

bool PlainTextInput::moveCaretByLines(QKeyEvent *event)
{
    enum class By { line, page, erasing };
    struct Move {
        QKeySequence::StandardKey key;
        QTextCursor::MoveOperation move;
        QTextCursor::MoveMode mode = QTextCursor::MoveAnchor;
        By by = By::line;
    };
    static constexpr std::array moves{
        Move{QKeySequence::MoveToPreviousLine, QTextCursor::Up},
        Move{QKeySequence::SelectPreviousLine, QTextCursor::Up, QTextCursor::KeepAnchor},
        Move{QKeySequence::MoveToNextLine, QTextCursor::Down},
        Move{QKeySequence::SelectNextLine, QTextCursor::Down, QTextCursor::KeepAnchor},
        Move{QKeySequence::MoveToPreviousPage, QTextCursor::Up, QTextCursor::MoveAnchor, By::page},
        Move{QKeySequence::SelectPreviousPage, QTextCursor::Up, QTextCursor::KeepAnchor, By::page},
        Move{QKeySequence::MoveToNextPage, QTextCursor::Down, QTextCursor::MoveAnchor, By::page},
        Move{QKeySequence::SelectNextPage, QTextCursor::Down, QTextCursor::KeepAnchor, By::page},
        Move{QKeySequence::MoveToStartOfLine, QTextCursor::StartOfLine},
        Move{QKeySequence::SelectStartOfLine, QTextCursor::StartOfLine, QTextCursor::KeepAnchor},
        Move{QKeySequence::MoveToEndOfLine, QTextCursor::EndOfLine},
        Move{QKeySequence::SelectEndOfLine, QTextCursor::EndOfLine, QTextCursor::KeepAnchor},
        Move{QKeySequence::MoveToPreviousChar, QTextCursor::Left},
        Move{QKeySequence::SelectPreviousChar, QTextCursor::Left, QTextCursor::KeepAnchor},
        Move{QKeySequence::MoveToNextChar, QTextCursor::Right},
        Move{QKeySequence::SelectNextChar, QTextCursor::Right, QTextCursor::KeepAnchor},
        Move{QKeySequence::DeleteEndOfLine, QTextCursor::EndOfLine, QTextCursor::KeepAnchor, By::erasing},
    };
    const auto found = std::ranges::find_if(moves, [&](const Move &move) { return event->matches(move.key); });
    if (found == moves.end() || hasMarkedText() || (found->by == By::erasing && isReadOnly()))
        return false;
    QTextCursor cursor = textCursor();
    // A selection that Left or Right ends goes as Qt's own ends it, which needs no lines.
    const bool isAcross = found->move == QTextCursor::Left || found->move == QTextCursor::Right;
    if (isAcross && found->mode == QTextCursor::MoveAnchor && cursor.hasSelection())
        return false;
    // A page is as many lines as the view shows, and the view goes with the caret.
    if (found->by == By::page && !caretIsSliced())
        return false;
    const int steps = found->by == By::page ? std::max(1, viewport()->height() / linePitch()) : 1;
    qreal x = cursor.verticalMovementX();
    std::optional<int> moved;
    for (int step = 0; step < steps; ++step) {
        const int from = moved.value_or(cursor.position());
        std::optional<int> next = m_layout->movedCaret(from, found->move, x);
        // A page goes on through paragraphs that Qt's own moves find the lines of.
        if (!next && found->by == By::page) {
            QTextCursor own(document());
            own.setPosition(from);
            own.setVerticalMovementX(qRound(x));
            if (own.movePosition(found->move))
                next = own.position();
        }
        if (!next)
            break;
        moved = next;
    }
    if (!moved)
        return false;
    const int top = verticalScrollBar()->value();
    const qreal before = m_layout->caretRect(cursor.position()).top();
    if (found->by == By::erasing) {
        // At the line's edge, the character beyond it, as Qt's own erases.
        if (*moved == cursor.position())
            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        else
            cursor.setPosition(*moved, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    } else {
        cursor.setPosition(*moved, found->mode);
        const bool isVertical = found->move == QTextCursor::Up || found->move == QTextCursor::Down;
        cursor.setVerticalMovementX(isVertical ? qRound(x) : -1);
    }
    // A page takes the view with the caret, as Qt's own does; otherwise setting the caret keeps it in sight.
    setTextCursor(cursor);
    if (found->by == By::page) {
        verticalScrollBar()->setValue(top + qRound(m_layout->caretRect(*moved).top() - before));
        showCaret();
    }
    return true;
}

QString PlainTextInput::typedText() const
{
    if (m_loading)
        return m_loading->text;
    // A binding that shows the text asks for it before each change, and a streamed piece asks again: the whole text
    // is read out of the document only once for each change of it.
    if (!m_typedText) {
        m_typedText =
            document()->toRawText().replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    }
    return *m_typedText;
}

void PlainTextInput::showText(const QString &text)
{
    const QSignalBlocker quiet(this);
    // A text that grows at its end, as a streamed one does, gets only its new piece, which keeps the cost of each piece
    // flat however long the text has become. New lines take the format of the last.
    if (const QString shown = typedText(); !shown.isEmpty() && text.size() > shown.size() && text.startsWith(shown)) {
        if (m_loading)
            m_loading->text = text;
        else
            m_loading = Loading{.text = text, .shown = shown.size()};
        loadPiece();
        return;
    }
    m_loading.reset();
    if (const qsizetype first = pieceEnd(text, 0); first < text.size()) {
        setPlainText(text.left(first));
        m_loading = Loading{.text = text, .shown = first};
        m_pieces.start();
    } else {
        setPlainText(text);
    }
}

qsizetype PlainTextInput::pieceEnd(const QString &text, qsizetype from)
{
    const qsizetype end = std::min(text.size(), from + charactersAtOnce);
    int lines = 0;
    for (qsizetype at = from; at < end; ++at) {
        if (text[at] == u'\n' && ++lines == linesAtOnce)
            return at + 1;
    }
    if (end == text.size())
        return end;
    // Whole lines, so that a line's end of two characters stays one; or at least whole characters.
    if (const qsizetype lineEnd = text.lastIndexOf(u'\n', end - 1); lineEnd >= from)
        return lineEnd + 1;
    return text[end - 1].isHighSurrogate() ? end - 1 : end;
}

void PlainTextInput::loadPiece()
{
    if (!m_loading)
        return;
    const QSignalBlocker quiet(this);
    const qsizetype end = pieceEnd(m_loading->text, m_loading->shown);
    QTextCursor last(document());
    last.movePosition(QTextCursor::End);
    last.insertText(m_loading->text.sliced(m_loading->shown, end - m_loading->shown));
    document()->clearUndoRedoStacks();
    m_loading->shown = end;
    if (end == m_loading->text.size())
        m_loading.reset();
    else
        m_pieces.start();
}

void PlainTextInput::finishLoading()
{
    while (m_loading)
        loadPiece();
    m_pieces.stop();
}

bool PlainTextInput::hasMarkedText() const
{
    return !textCursor().block().layout()->preeditAreaText().isEmpty();
}

void PlainTextInput::setPlaceholder(const QString &placeholder)
{
    m_placeholder = placeholder;
    viewport()->update();
}

int PlainTextInput::linePitch() const
{
    return qRound(fontInfo().pixelSize() * pitchPerSize);
}

void PlainTextInput::changeEvent(QEvent *event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        m_layout->setLinePitch(linePitch());
}

void PlainTextInput::paintEvent(QPaintEvent *event)
{
    if (document()->isEmpty() && !hasMarkedText())
        paintPlaceholder();
    QTextEdit::paintEvent(event);
}

void PlainTextInput::inputMethodEvent(QInputMethodEvent *event)
{
    finishLoading();
    // Where Qt's editor puts the caret in what is composed: at its end, unless the input method says.
    m_composedCaret = int(event->preeditString().size());
    for (const QInputMethodEvent::Attribute &attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor)
            m_composedCaret = attribute.start;
    }
    QTextEdit::inputMethodEvent(event);
    if (!hasMarkedText())
        m_composedCaret = 0;
    viewport()->update(); // Marked text hides the placeholder too.
}

void PlainTextInput::insertFromMimeData(const QMimeData *source)
{
    // Qt 6.4 crashes on what an empty clipboard or selection gives it.
    if (source->formats().isEmpty())
        return;
    finishLoading();
    QTextEdit::insertFromMimeData(source);
}

void PlainTextInput::keyPressEvent(QKeyEvent *event)
{
    finishLoading();
    if (moveCaretByLines(event))
        return;
    QTextEdit::keyPressEvent(event);
}

void PlainTextInput::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    m_layout->setView(verticalScrollBar()->value(), viewport()->height());
}

QMimeData *PlainTextInput::createMimeDataFromSelection() const
{
    const_cast<PlainTextInput *>(this)->finishLoading();
    return QTextEdit::createMimeDataFromSelection();
}

void PlainTextInput::mousePressEvent(QMouseEvent *event)
{
    finishLoading();
    const bool wasComposing = hasMarkedText();
    QTextEdit::mousePressEvent(event);
    // Qt's editor ends a composition that the press is not in without a word to the layout, which paints it still.
    if (wasComposing && !hasMarkedText()) {
        m_composedCaret = 0;
        viewport()->update();
    }
}

void PlainTextInput::paintPlaceholder()
{
    const int margin = qRound(document()->documentMargin());
    const QRect box = viewport()->rect().adjusted(margin + caretRoom, margin, -margin, -margin);
    PlaceholderLines &lines = m_placeholderLines;
    // The caret's blinking alone repaints the field twice a second.
    if (lines.text != m_placeholder || lines.font != font() || lines.language != interfaceLanguage().value()
        || lines.box != box.size()) {
        lines = {.text = m_placeholder,
            .font = font(),
            .language = interfaceLanguage(),
            .box = box.size(),
            .shown = layOutPlaceholder(box.size())};
    }
    const QColor colour = palette().placeholderText().color();
    const qreal ratio = viewport()->devicePixelRatioF();
    if (!lines.colour.isValid() || lines.colour != colour || lines.ratio != ratio) {
        // The whole viewport, since a glyph may reach past the box, and then only the part that holds glyphs.
        QPixmap picture(viewport()->size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter drawing(&picture);
        drawing.setPen(colour);
        for (const auto &[baseline, line] : lines.shown)
            line.paint(drawing, box.topLeft() + baseline);
        drawing.end();
        lines.picture = ui::trimmed(picture);
        lines.colour = colour;
        lines.ratio = ratio;
    }
    if (lines.picture.picture.isNull())
        return;
    QPainter painter(viewport());
    painter.drawPixmap(lines.picture.offset, lines.picture.picture);
}

QList<std::pair<QPoint, ui::ShapedLine>> PlainTextInput::layOutPlaceholder(QSize box) const
{
    QList<std::pair<QPoint, ui::ShapedLine>> lines;
    const int lineCount = std::max(1, box.height() / linePitch());
    QTextLayout layout(QString(m_placeholder).replace(u'\n', QChar::LineSeparator), font());
    const int width = evenWidth(layout, box.width(), lineCount);
    ui::LineBreaker breaker(layout);
    layout.beginLayout();
    for (int index = 0; index < lineCount; ++index) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        breaker.setLineWidth(line, width);
        const bool isLast = index == lineCount - 1;
        const QString words = m_placeholder.mid(line.textStart(), isLast ? -1 : line.textLength()).simplified();
        lines.append({QPoint(0, qRound(linePitch() * (index + fixedLineAscent))),
            ui::ShapedLine(isLast ? fontMetrics().elidedText(words, Qt::ElideRight, box.width()) : words, font())});
    }
    layout.endLayout();
    return lines;
}
