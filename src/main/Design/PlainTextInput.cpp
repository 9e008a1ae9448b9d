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
}

void PlainTextInput::prepareCaret(const QTextBlock &block)
{
    // What the user does is done to the whole text.
    finishLoading();
    m_layout->prepareCaret(block.previous());
    m_layout->prepareCaret(block);
    m_layout->prepareCaret(block.next());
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
    prepareCaret(textCursor().block());
    QTextEdit::inputMethodEvent(event);
    viewport()->update(); // Marked text hides the placeholder too.
}

void PlainTextInput::insertFromMimeData(const QMimeData *source)
{
    // Qt 6.4 crashes on what an empty clipboard or selection gives it.
    if (source->formats().isEmpty())
        return;
    prepareCaret(textCursor().block());
    QTextEdit::insertFromMimeData(source);
}

void PlainTextInput::keyPressEvent(QKeyEvent *event)
{
    prepareCaret(textCursor().block());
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
    prepareCaret(cursorForPosition(event->position().toPoint()).block());
    QTextEdit::mousePressEvent(event);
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
