#include "Design/Engine/Label.h"
#include "Design/Engine/ScrollArea.h"
#include "Design/Font.h"
#include "Design/Kit.h"
#include "Design/Markdown/DesktopMarkdownView.h"
#include "Design/Markdown/Markdown.h"
#include "Design/Markdown/TextRun.h"
#include "Design/PlainTextInput.h"
#include "Design/PlainTextLayout.h"
#include "Design/TextLines.h"
#include "Platform/Clipboard.h"
#include "support/Testing.h"
#include "support/Views.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <iterator>

using namespace ui;

// A paragraph of Hebrew or Arabic runs right to left as a whole, in an answer and in an editor alike: its full stop
// ends it on the left, where a reader of it ends the line, and not on the right, where they begin it. Its lines still
// start at the left edge. The paragraph is short, or too long to lay out at once.

namespace {

constexpr int width = 400;

/// "Hello world." in Hebrew, and in Arabic.
const QString hebrew = u"שלום עולם"_s;
const QString arabic = u"مرحبا بالعالم"_s;

/// A paragraph of those words and full stops, more than `characters` long, that ends in a full stop.
QString paragraphOf(const QString &words, qsizetype characters)
{
    QString text = words + u'.';
    while (text.size() <= characters)
        text += u' ' + words + u'.';
    return text;
}

/// What a drag over the first few points of a line selects, from a dot's width in to `before` points left of it: the
/// character that the line shows leftmost.
QString leftmostOf(
    WindowDriver &window, QPoint lineStart, int dotWidth, int before, const std::function<QString()> &selected)
{
    window.drag(lineStart + QPoint(dotWidth + 1, 0), lineStart - QPoint(before, 0));
    return selected();
}

TEST(KitTextDirection, AnAnswersParagraphThatRunsRightToLeftEndsOnTheLeft)
{
    const TextRun::Style body{.size = 14, .lineSpacing = 4};
    const int dot = QFontMetrics(body.font()).horizontalAdvance(u'.');
    for (const QString &words : {hebrew, arabic}) {
        for (const qsizetype length : {qsizetype(0), longestLaidOutAtOnce}) {
            const QString text = paragraphOf(words, length);
            // Room on the left, so that a drag can start in the line and end before it.
            WindowDriver window(scroll(markdown(text).padding(20)), {width, 300});
            auto &view = *window.window().findChild<DesktopMarkdownView *>();
            ASSERT_EVENTUALLY(!view.isMeasuring());
            // The last line, which ends the paragraph.
            descendantOf<ScrollArea>(window.window())->scrollToEnd();
            settle();
            const QPoint last = view.mapTo(&window.window(), QPoint(0, view.height() - int(body.lineHeight()) / 2));
            EXPECT_EQ(leftmostOf(window, last, dot, 12, [&] { return view.selectedText(); }), u"."_s)
                << text.size() << " characters";
            // And the first line starts at the left edge.
            const QImage picture = window.picture();
            int leftmost = width;
            const QPoint first = view.mapTo(&window.window(), QPoint(0, 0));
            if (length == 0) {
                for (int y = first.y(); y < first.y() + int(body.lineHeight()); ++y) {
                    for (int x = 0; x < width; ++x) {
                        if (qGray(picture.pixel(x, y)) < 128)
                            leftmost = std::min(leftmost, x);
                    }
                }
                EXPECT_LT(leftmost - first.x(), 4);
            }
        }
    }
}

TEST(KitTextDirection, AnEditorsParagraphThatRunsRightToLeftEndsOnTheLeft)
{
    for (const QString &words : {hebrew, arabic}) {
        // An editor lays a paragraph of more than 8 Ki characters out a slice at a time.
        for (const qsizetype length : {qsizetype(0), longestEditedAtOnce}) {
            const State<QString> text(paragraphOf(words, length));
            WindowDriver window(textEditor(text, {}).accessibleName("notes").frame(width, 300), {width, 300});
            auto &input = *descendantOf<PlainTextInput>(window.window());
            auto &layout = *dynamic_cast<PlainTextLayout *>(input.document()->documentLayout());
            ASSERT_EVENTUALLY(layout.isComplete());
            QScrollBar &bar = *input.verticalScrollBar();
            bar.setValue(bar.maximum());
            settle();
            const int margin = int(input.document()->documentMargin());
            const int pitch = input.linePitch();
            const QPoint last = input.viewport()->mapTo(
                &window.window(), QPoint(margin, input.viewport()->height() - margin - pitch / 2));
            const int dot = input.fontMetrics().horizontalAdvance(u'.');
            EXPECT_EQ(leftmostOf(window, last, dot, -1,
                          [&] {
                              window.press(QKeySequence::Copy);
                              return clipboardText();
                          }),
                u"."_s)
                << text().size() << " characters";
        }
    }
}

/// The columns of the row `y` of the picture that are `colour`.
QList<int> columnsOf(const QImage &picture, int y, QColor colour)
{
    QList<int> columns;
    for (int x = 0; x < picture.width(); ++x) {
        if (picture.pixelColor(x, y) == colour)
            columns.append(x);
    }
    return columns;
}

// A selection that crosses from English into Hebrew or Arabic on a line of an answer covers the characters selected
// and no others, as Qt draws a selection, though they lie in two places: the English part on the left, and the first
// letters of the other script at the right end of its words. The run is short, or too long to lay out at once.
TEST(KitTextDirection, ASelectionAcrossAChangeOfDirectionCoversTheSelectedCharactersAlone)
{
    const TextRun::Style body{.size = 14, .lineSpacing = 4};
    const QColor selection(Qt::red);
    for (const QString &words : {hebrew, arabic}) {
        for (const qsizetype length : {qsizetype(0), longestLaidOutAtOnce}) {
            QString text = u"Interview notes "_s + words + u" and the rest."_s;
            while (text.size() <= length)
                text += u" Then more notes "_s + words + u" and the rest."_s;
            const int start = int(text.indexOf(u"notes"_s)) + 2;
            const int end = int(text.indexOf(words)) + 3;
            TextRun run(text, body);
            run.wrap({0, 0}, width);

            // Qt's own drawing of the line with those characters selected.
            QTextLayout reference(text, body.font());
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            setParagraphDirection(option, text);
            reference.setTextOption(option);
            breakAllLines(reference, width);
            const QTextLine line = reference.lineAt(0);
            ASSERT_GT(line.textLength(), end);
            QImage expected(width, int(body.lineHeight()), QImage::Format_RGB32);
            expected.fill(Qt::white);
            QPainter drawing(&expected);
            drawing.setPen(Qt::transparent);
            QTextCharFormat selected;
            selected.setBackground(selection);
            reference.draw(&drawing, {0, -line.y()}, {{start, end - start, selected}});
            drawing.end();

            QImage shown(expected.size(), QImage::Format_RGB32);
            shown.fill(Qt::white);
            QPainter painting(&shown);
            for (const QRectF &rect : run.rects(start, end))
                painting.fillRect(rect, selection);
            painting.end();

            const int middle = int(body.lineHeight()) / 2;
            const QList<int> covered = columnsOf(expected, middle, selection);
            ASSERT_GT(covered.size(), 20) << text.size() << " characters";
            // The edges of each stretch may round to either side of a column.
            QList<int> differing;
            std::ranges::set_symmetric_difference(
                covered, columnsOf(shown, middle, selection), std::back_inserter(differing));
            EXPECT_LE(differing.size(), 4) << text.size() << " characters";
        }
    }
}

// In a label, such as a message that the user wrote, each paragraph runs in its own direction: one of Hebrew or Arabic
// after one of English ends on the left, and copying its characters copies them alone.
TEST(KitTextDirection, ALabelsParagraphThatRunsTheOtherWayFromItsFirstEndsOnItsOwnEnd)
{
    const QFont font = themeFont(15);
    const int dot = QFontMetrics(font).horizontalAdvance(u'.');
    for (const QString &words : {hebrew, arabic}) {
        const QString text = u"I said:\n"_s + words + u'.';
        WindowDriver window(label(text).font(15).selectable().padding(20), {width, 300});
        auto &shown = *descendantOf<Label>(window.window());
        const QPoint last = shown.mapTo(&window.window(), QPoint(20, shown.height() - 20 - lineHeight(font) / 2));
        // Without the isolate that ends the paragraph after its full stop.
        EXPECT_EQ(leftmostOf(window, last, dot, -1, [&] { return shown.selectedText(); }), u"."_s) << qPrintable(words);
    }
}

} // namespace
