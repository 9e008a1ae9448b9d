#include "Design/PlainTextInput.h"

#include "Core/Phrase.h"
#include "Design/TextLines.h"

#include <QMimeData>
#include <QPainter>
#include <QTextBlock>

namespace {

constexpr double pitchPerSize = 1.4;
/// Where Qt puts the baseline in a line of a fixed height.
constexpr double fixedLineAscent = 0.8;
/// Keeps the caret off the placeholder's first letter.
constexpr int caretRoom = 1;
/// More than any line of an editor holds.
constexpr qsizetype longestWord = 2000;

bool holdsLongWord(QStringView text)
{
    return text.size() > longestWord && ui::holdsLongRun(text, longestWord);
}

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

PlainTextInput::PlainTextInput(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setTabChangesFocus(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    evenOutLines();
    // The placeholder may have come or gone.
    connect(document(), &QTextDocument::contentsChanged, viewport(), qOverload<>(&QWidget::update));
    // Typing can make a word long too, and deleting can remove one. A new way of breaking lays the whole document out
    // again, so it waits until this change is laid out.
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        const QTextBlock first = document()->findBlock(position);
        const QTextBlock last = document()->findBlock(position + added);
        bool anywhere = m_breaksAnywhere ? holdsLongWord(document()->toRawText()) : false;
        for (QTextBlock block = first; !m_breaksAnywhere && block.isValid(); block = block.next()) {
            anywhere = anywhere || holdsLongWord(block.text());
            if (block == last)
                break;
        }
        if (anywhere != m_breaksAnywhere)
            QMetaObject::invokeMethod(
                this, [this] { breakAnywhere(holdsLongWord(document()->toRawText())); }, Qt::QueuedConnection);
    });
}

void PlainTextInput::followLongWords(QStringView coming)
{
    if (holdsLongWord(coming))
        breakAnywhere(true);
}

void PlainTextInput::breakAnywhere(bool anywhere)
{
    if (std::exchange(m_breaksAnywhere, anywhere) != anywhere)
        setWordWrapMode(anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
}

QString PlainTextInput::typedText() const
{
    return document()->toRawText().replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
}

void PlainTextInput::showText(const QString &text)
{
    const QSignalBlocker quiet(this);
    // A text that grows at its end, as a streamed one does, gets only its new piece, which keeps the cost of each piece
    // flat however long the text has become. New lines take the format of the last.
    if (const QString shown = typedText(); !shown.isEmpty() && text.size() > shown.size() && text.startsWith(shown)) {
        QTextCursor end(document());
        end.movePosition(QTextCursor::End);
        followLongWords(QStringView(text).sliced(shown.size()));
        end.insertText(text.sliced(shown.size()));
        document()->clearUndoRedoStacks();
        return;
    }
    followLongWords(text);
    setPlainText(text);
    evenOutLines();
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
        evenOutLines();
}

void PlainTextInput::paintEvent(QPaintEvent *event)
{
    if (document()->isEmpty() && !hasMarkedText())
        paintPlaceholder();
    QTextEdit::paintEvent(event);
}

void PlainTextInput::inputMethodEvent(QInputMethodEvent *event)
{
    QTextEdit::inputMethodEvent(event);
    viewport()->update(); // Marked text hides the placeholder too.
}

void PlainTextInput::insertFromMimeData(const QMimeData *source)
{
    // Qt 6.4 crashes on what an empty clipboard or selection gives it.
    if (source->formats().isEmpty())
        return;
    if (source->hasText())
        followLongWords(source->text());
    QTextEdit::insertFromMimeData(source);
}

// Qt would otherwise make a line taller, and drop its baseline, at its first Chinese character.
void PlainTextInput::evenOutLines()
{
    QTextCursor all(document());
    if (all.blockFormat().lineHeight() == linePitch())
        return;
    QTextBlockFormat format;
    format.setLineHeight(linePitch(), QTextBlockFormat::FixedHeight);
    const QSignalBlocker quiet(this);
    all.select(QTextCursor::Document);
    all.setBlockFormat(format);
    document()->clearUndoRedoStacks();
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
    if (lines.picture.isNull() || lines.colour != colour || lines.picture.devicePixelRatio() != ratio) {
        // The whole viewport, since a glyph may reach past the box.
        QPixmap picture(viewport()->size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter drawing(&picture);
        drawing.setPen(colour);
        for (const auto &[baseline, line] : lines.shown)
            line.paint(drawing, box.topLeft() + baseline);
        drawing.end();
        lines.picture = picture;
        lines.colour = colour;
    }
    QPainter painter(viewport());
    painter.drawPixmap(0, 0, lines.picture);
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
