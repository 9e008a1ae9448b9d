#include "Design/Engine/EdgeFade.h"
#include "Design/Engine/Element.h"
#include "Design/Engine/Label.h"
#include "Design/Engine/ScrollArea.h"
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

#include <QApplication>
#include <QInputMethodEvent>
#include <QScrollBar>
#include <QTest>

#include <QTextEdit>
#include <cmath>
#include <memory>

using namespace ui;

// A word far longer than any line, as a broken service may send it, is broken where it must be, in every view that
// shows text from outside, and the rest of the text breaks where Qt's own breaking puts its lines.

namespace {

const QString longWord(40'000, u'w');
constexpr int width = 400;

/// The text as Qt's own breaking puts it into lines at `width`, each ending in a line break.
QString brokenByQt(const QString &text, const QFont &font, int lineWidth)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines.join(u'\n');
}

// Cut to a line, as a title is, it ends in an ellipsis.
TEST(KitLongText, ALabelBreaksAWordLongerThanItsLineOrCutsItAndCopiesItWhole)
{
    for (const int lines : {0, 1}) {
        View word = label(longWord).selectable().accessibleName("word");
        if (lines > 0)
            word = word.lineLimit(lines);
        WindowDriver window(scroll(word), {width, 300});
        const QRect shown = window.boundsOf("word");
        EXPECT_LE(shown.width(), width);
        if (lines == 0) {
            EXPECT_GT(shown.height(), 100 * lineHeight(themeFont()));
        } else {
            EXPECT_LT(shown.height(), 2 * lineHeight(themeFont()));
            const auto *element = dynamic_cast<const Element *>(&window.get("word"));
            ASSERT_NE(element, nullptr);
            EXPECT_TRUE(element->shownText().endsWith(u'…'));
        }

        window.clickAt(shown.topLeft() + QPoint(2, 2));
        window.press(QKeySequence::SelectAll);
        window.press(QKeySequence::Copy);
        EXPECT_EQ(clipboardText(), longWord) << lines;
    }
}

// A text too long to break in one go is broken a slice at a time: it looks as its start alone would, grows to the
// height of all its lines, and is selected and copied as one text.
TEST(KitLongText, ALabelTooLongToBreakAtOnceLooksAndCopiesAsItWould)
{
    const QString sentence = u"Tell me about a time when you disagreed with a colleague, and how it ended. "_s;
    const QString text = sentence.repeated(1400).trimmed();
    ASSERT_GT(text.size(), 1 << 16);
    const auto window = [](const QString &shown) {
        return std::make_unique<WindowDriver>(
            scroll(label(shown).selectable().accessibleName("text").padding(0)), QSize(width, 300));
    };
    const auto whole = window(text);
    // The scroll bars differ, as the texts' lengths do.
    const QRect inSight(0, 0, width - 16, 300);
    EXPECT_EQ(whole->picture().copy(inSight), window(text.left(4000))->picture().copy(inSight));

    QTextLayout reference(text, themeFont());
    reference.setTextOption([] {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setUseDesignMetrics(true);
        return option;
    }());
    const int lines = breakAllLines(reference, width);
    ASSERT_EVENTUALLY(
        whole->boundsOf("text").height() == (lines - 1) * lineHeight(themeFont()) + lineHeight(themeFont()));

    QWidget &shown = whole->get("text");
    const int inAbout = QFontMetrics(themeFont()).horizontalAdvance(u"Tell me ab"_s);
    QTest::mouseDClick(&shown, Qt::LeftButton, {}, QPoint(inAbout, lineHeight(themeFont()) / 2));
    whole->press(QKeySequence::Copy);
    EXPECT_EQ(clipboardText(), "about");
    whole->press(QKeySequence::SelectAll);
    whole->press(QKeySequence::Copy);
    EXPECT_EQ(clipboardText(), text);
}

// A paragraph of Markdown too long to break in one go is broken a slice at a time, its emphasis and code cut to
// each slice: it looks as its start alone would, grows to the height of all its lines, and is copied whole.
TEST(KitLongText, AMarkdownParagraphTooLongToBreakAtOnceLooksAndCopiesAsItWould)
{
    const QString sentence =
        u"Tell me about a time when you **disagreed** with a colleague, and how `git log` ended it. "_s;
    const QString plain = u"Tell me about a time when you disagreed with a colleague, and how git log ended it. "_s;
    const QString text = sentence.repeated(800).trimmed();
    ASSERT_GT(plain.repeated(800).trimmed().size(), 1 << 16);
    const auto window = [](const QString &shown) {
        return std::make_unique<WindowDriver>(scroll(markdown(shown)), QSize(width, 300));
    };
    const auto whole = window(text);
    const QRect inSight(0, 0, width - 16, 300);
    EXPECT_EQ(whole->picture().copy(inSight), window(sentence.repeated(40).trimmed())->picture().copy(inSight));

    const QString copied = plain.repeated(800).trimmed();
    auto &view = *whole->window().findChild<DesktopMarkdownView *>();
    view.setFocus();
    QTest::keySequence(&view, QKeySequence::SelectAll);
    EXPECT_EQ(view.selectedText(), copied);

    // Without its marks, the text is as tall as Qt's own breaking of it in the body's font and line spacing.
    const auto unmarked = window(copied);
    auto &shown = *unmarked->window().findChild<DesktopMarkdownView *>();
    const TextRun::Style body{.size = 14, .lineSpacing = 4};
    QTextLayout reference(copied, body.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(Qt::LeftToRight);
    reference.setTextOption(option);
    const int lines = breakAllLines(reference, shown.width());
    ASSERT_GT(lines, 100);
    ASSERT_EVENTUALLY(shown.height() == int(std::ceil(lines * (body.lineHeight() + 4) - 4)));
}

// A Markdown text of too many blocks to lay out at once lays out those in sight and estimates the others' height from
// theirs, measuring more each turn: it looks as its start alone would, grows to the height of all, and copies whole.
TEST(KitLongText, AMarkdownTextOfTooManyBlocksToLayOutAtOnceLooksAndCopiesAsItWould)
{
    const QString paragraph =
        u"We moved the **ledger** to a `queue`, and kept the old path running beside it. "_s.repeated(5).trimmed();
    const auto text = [&](int paragraphs) { return QStringList(paragraphs, paragraph).join(u"\n\n"_s); };
    const int count = 200;
    ASSERT_GT(text(count).size(), 1 << 16);
    const auto window = [](const QString &shown) {
        return std::make_unique<WindowDriver>(scroll(markdown(shown)), QSize(width, 300));
    };
    const auto viewIn = [](const WindowDriver &driver) -> DesktopMarkdownView & {
        return *driver.window().findChild<DesktopMarkdownView *>();
    };
    const auto whole = window(text(count));
    const QRect inSight(0, 0, width - 16, 300);
    EXPECT_EQ(whole->picture().copy(inSight), window(text(3))->picture().copy(inSight));

    const auto one = window(text(1));
    const auto two = window(text(2));
    const int high = viewIn(*one).height();
    const int spacing = viewIn(*two).height() - 2 * high;
    ASSERT_EVENTUALLY(viewIn(*whole).height() == count * high + (count - 1) * spacing);

    auto &view = viewIn(*whole);
    view.setFocus();
    QTest::keySequence(&view, QKeySequence::SelectAll);
    const QString plain = QString(paragraph).remove(u'*').remove(u'`');
    EXPECT_EQ(view.selectedText(), QStringList(count, plain).join(u"\n\n"_s));
}

/// Whether the picture shows text: a good many pixels far darker or lighter than its first, the background.
bool holdsText(const QImage &picture)
{
    const int ground = qGray(picture.pixel(0, 0));
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            inked += std::abs(qGray(picture.pixel(x, y)) - ground) > 96 ? 1 : 0;
    }
    return inked > 200;
}

bool isMeasuring(const QWidget &window)
{
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        if (const auto *label = dynamic_cast<const Label *>(widget); label && label->isMeasuring())
            return true;
        if (const auto *view = dynamic_cast<const DesktopMarkdownView *>(widget); view && view->isMeasuring())
            return true;
    }
    return false;
}

// A text too long to measure in one go, scrolled to its end before its lines are all measured, shows the lines in
// sight at once, and they stay where they are while the lines above them are measured.
TEST(KitLongText, ALongTextShowsTheLinesInSightAtOnceAndKeepsThemStill)
{
    const QString word(300'000, u'w');
    // Paragraphs of different lengths, so that an estimate from their mean is wrong for each.
    QString paragraphs;
    for (int index = 0; paragraphs.size() < 300'000; ++index)
        paragraphs +=
            u"We moved the ledger to a queue and kept the old path beside it. "_s.repeated(index % 5 + 1) + u"\n\n"_s;
    const auto inLabel = [](const QString &text) { return label(text); };
    const auto inMarkdown = [](const QString &text) { return markdown(text); };
    const struct {
        const char *name;
        const QString &text;
        std::function<View(const QString &)> describe;
    } cases[] = {
        {"a label of one word", word, inLabel},
        {"a label of paragraphs", paragraphs, inLabel},
        {"Markdown of one word", word, inMarkdown},
        {"Markdown of paragraphs", paragraphs, inMarkdown},
    };
    for (const auto &shown : cases) {
        WindowDriver window(scroll(shown.describe(shown.text)), {width, 300});
        auto *area = descendantOf<ScrollArea>(window.window());
        ASSERT_NE(area, nullptr);
        area->scrollToEnd();
        const QRect inSight(0, 40, width - 16, 220);
        const QImage atFirst = window.picture().copy(inSight);
        ASSERT_TRUE(isMeasuring(window.window())) << shown.name;
        EXPECT_TRUE(holdsText(atFirst)) << shown.name;
        ASSERT_EVENTUALLY(!isMeasuring(window.window())) << shown.name;
        EXPECT_EQ(window.picture().copy(inSight), atFirst) << shown.name;
    }
}

// The lines of a long text are the same whichever of its pieces are broken first, and after it grows at its end.
TEST(KitLongText, SlicedLinesAreTheSameInWhateverOrderTheyAreBroken)
{
    const QString sentence = u"Tell me about a time when you disagreed with a colleague. "_s;
    const QString texts[] = {
        QString(100'000, u'w'),
        (sentence.repeated(3) + QChar::LineSeparator).repeated(600),
        sentence.repeated(1500),
        (sentence + QString(9000, u'x') + QChar::LineSeparator + u"面试中最重要的是清楚地表达你的想法。"_s.repeated(40))
            .repeated(8),
    };
    const auto linesOf = [](SlicedLines &sliced) {
        std::vector<SlicedLines::Line> lines;
        for (int index = 0; index < sliced.estimatedLineCount(); ++index)
            lines.push_back(sliced.lineAt(index).value_or(SlicedLines::Line{-1, -1}));
        return lines;
    };
    for (const QString &text : texts) {
        SlicedLines fromTheStart(text, themeFont(), width, SlicedLines::Pieces::paragraphsAndRuns);
        fromTheStart.breakFor(std::chrono::hours(1));
        const std::vector<SlicedLines::Line> expected = linesOf(fromTheStart);
        qsizetype shown = 0;
        for (const SlicedLines::Line &line : expected)
            shown += line.length;
        EXPECT_EQ(shown, text.size());

        SlicedLines inSightFirst(text, themeFont(), width, SlicedLines::Pieces::paragraphsAndRuns);
        inSightFirst.breakFor(std::chrono::milliseconds(1));
        const int count = inSightFirst.estimatedLineCount();
        for (const int first : {count - 10, count / 2, count / 3}) {
            inSightFirst.lookAt(first, first + 10, std::chrono::hours(1));
            for (int index = first; index < first + 10 && index < inSightFirst.estimatedLineCount(); ++index)
                EXPECT_TRUE(inSightFirst.lineAt(index)) << index;
        }
        inSightFirst.breakFor(std::chrono::hours(1));
        EXPECT_EQ(linesOf(inSightFirst), expected) << qPrintable(text.left(8));

        SlicedLines grown(text.left(text.size() / 2), themeFont(), width, SlicedLines::Pieces::paragraphsAndRuns);
        grown.breakFor(std::chrono::hours(1));
        for (const qsizetype end : {text.size() * 3 / 4, text.size()})
            grown.grow(text.left(end));
        grown.breakFor(std::chrono::hours(1));
        EXPECT_EQ(linesOf(grown), expected) << qPrintable(text.left(8));

        // Changed in its middle, as an editor's text is typed into, it keeps the lines before the change and comes to
        // the same lines.
        const qsizetype middle = text.size() / 2;
        SlicedLines edited(
            QString(text).insert(middle, u"xyz "_s), themeFont(), width, SlicedLines::Pieces::paragraphsAndRuns);
        edited.breakFor(std::chrono::hours(1));
        edited.grow(text);
        const auto before = std::ranges::count_if(
            expected, [&](const SlicedLines::Line &line) { return line.start + line.length < middle - 200; });
        EXPECT_GE(qsizetype(edited.lines().size()), before) << qPrintable(text.left(8));
        edited.breakFor(std::chrono::hours(1));
        EXPECT_EQ(linesOf(edited), expected) << qPrintable(text.left(8));
    }
}

// Every block of Markdown that wraps breaks the word, and a code block or a table, which scroll sideways, keep it on
// one line. Each copies it whole, except the table, which is not copied.
TEST(KitLongText, EveryMarkdownBlockShowsAWordLongerThanItsLineAndCopiesItWhole)
{
    const struct {
        QString source;
        bool wraps;
        QString copied;
    } blocks[] = {
        {longWord, true, longWord},
        {u"# "_s + longWord, true, longWord},
        {u"- "_s + longWord, true, longWord},
        {u"> "_s + longWord, true, longWord},
        {u"| a |\n|---|\n| "_s + longWord + u" |"_s, false, {}},
        {u"```\n"_s + longWord + u"\n```"_s, false, longWord},
    };
    for (const auto &block : blocks) {
        DesktopMarkdownView view(14);
        view.setText(block.source);
        view.resize(width, view.heightForWidth(width));
        view.show();
        EXPECT_EQ(view.height() > 100 * 20, block.wraps) << qPrintable(block.source.left(4));
        QTest::keySequence(&view, QKeySequence::SelectAll);
        EXPECT_EQ(view.selectedText(), block.copied) << qPrintable(block.source.left(4));
    }
}

TEST(KitLongText, AnEditorBreaksAWordLongerThanItsLineAndBreaksAtWordsOnceItIsGone)
{
    const QString words = u"Tell me about a time when you disagreed with a colleague and how it ended."_s.repeated(3);
    const State<QString> text(words);
    WindowDriver window(textEditor(text, {}).accessibleName("notes").frame(width, 300), {width, 300});
    auto *editor = window.window().findChild<QTextEdit *>();
    ASSERT_NE(editor, nullptr);
    const QImage before = window.picture();

    text.set(longWord);
    settle();
    EXPECT_EQ(editor->document()->toRawText(), longWord);
    EXPECT_GT(editor->document()->size().height(), 100 * editor->fontMetrics().height());
    EXPECT_LE(editor->document()->idealWidth(), width);

    text.set(words);
    settle();
    processPendingEvents();
    EXPECT_EQ(window.picture(), before);
}

/// Paragraphs of different lengths, of one to five times `unit` words, each of which says where it stands: "p12w3" is
/// the fourth of the 13th.
QString paragraphs(qsizetype characters, int unit = 9)
{
    QStringList all;
    qsizetype length = 0;
    for (int paragraph = 0; length < characters; ++paragraph) {
        QStringList words;
        for (int word = 0; word < (paragraph % 5 + 1) * unit; ++word)
            words.append(u"p%1w%2"_s.arg(paragraph).arg(word));
        all.append(words.join(u' '));
        length += all.back().size() + 2;
    }
    return all.join(u"\n\n"_s);
}

/// A kit's editor holding `text`, and what it is built on.
struct ShownEditor {
    explicit ShownEditor(const QString &shown)
        : text(shown),
          window(textEditor(text, {}).accessibleName("notes").frame(width, 300), {width, 300}),
          input(*descendantOf<PlainTextInput>(window.window())),
          layout(*dynamic_cast<PlainTextLayout *>(input.document()->documentLayout()))
    {}

    /// Lines of the width that the editor's text has, as the kit breaks them.
    int linesOf(const QString &paragraph) const
    {
        QTextLayout reference(paragraph, input.font());
        reference.setTextOption(input.document()->defaultTextOption());
        return breakAllLines(reference, input.document()->pageSize().width() - 2 * input.document()->documentMargin());
    }

    int heightOfLines(int lines) const
    {
        return lines * input.linePitch() + 2 * int(input.document()->documentMargin());
    }

    /// A point of the editor's view, in the window.
    QPoint at(QPoint inView) const { return input.viewport()->mapTo(&window.window(), inView); }

    /// Whether all of the text is in the document and every paragraph has its lines.
    bool isLaidOut() const { return input.document()->characterCount() == text().size() + 1 && layout.isComplete(); }

    State<QString> text;
    WindowDriver window;
    PlainTextInput &input;
    PlainTextLayout &layout;
};

// A paragraph too long to lay out at once is broken a slice at a time: it grows to the height of all its lines, each
// as wide as the editor's, and copies whole.
TEST(KitLongText, AnEditorBreaksAParagraphTooLongToLayOutAtOnceIntoLinesThatFitAndCopiesItWhole)
{
    ShownEditor shown(longWord);
    ASSERT_EVENTUALLY(shown.isLaidOut());
    const int lines = shown.linesOf(longWord);
    ASSERT_GT(lines, 100);
    EXPECT_EQ(shown.input.document()->size().height(), shown.heightOfLines(lines));
    EXPECT_LE(shown.input.document()->idealWidth(), width);

    shown.window.clickAt(shown.at({20, 5}));
    shown.window.press(QKeySequence::SelectAll);
    shown.window.press(QKeySequence::Copy);
    EXPECT_EQ(clipboardText(), longWord);
}

// Within a paragraph too long to lay out at once, the caret goes down a line, typing goes where it is, and an undo
// takes it back.
TEST(KitLongText, AnEditorTakesKeysInTheMiddleOfAParagraphTooLongToLayOutAtOnce)
{
    const QString paragraph =
        u"Tell me about a time when you disagreed with a colleague, and how it ended. "_s.repeated(300);
    ShownEditor shown(paragraph);
    ASSERT_EVENTUALLY(shown.isLaidOut());
    const int pitch = shown.input.linePitch();
    shown.window.clickAt(shown.at({150, 4 * pitch + pitch / 2}));
    const int clicked = shown.input.textCursor().position();
    ASSERT_GT(clicked, 100);

    shown.window.press(QKeySequence(Qt::Key_Down));
    const int below = shown.input.textCursor().position();
    EXPECT_GT(below, clicked + 20);
    EXPECT_LT(below, clicked + 100);

    shown.window.type(u"xyz"_s);
    ASSERT_EVENTUALLY(shown.text() == paragraph.left(below) + u"xyz"_s + paragraph.mid(below));
    shown.window.press(QKeySequence::Undo);
    ASSERT_EVENTUALLY(shown.text() == paragraph);
}

/// Where an editor tells an input method that its caret is, in the editor.
QRect toldCaret(QWidget &editor)
{
    QInputMethodQueryEvent query(Qt::ImCursorRectangle);
    QCoreApplication::sendEvent(&editor, &query);
    return query.value(Qt::ImCursorRectangle).toRect();
}

/// The lines of an editor's long paragraph as it paints them, broken whole, and where they are in its view.
struct PaintedLines {
    PaintedLines(const ShownEditor &shown, const QString &paragraph)
        : editor(shown),
          lines(paragraph, shown.input.font(), shown.input.document()->pageSize().width() - 2 * margin(),
              [&] {
                  QTextOption option = shown.input.document()->defaultTextOption();
                  setParagraphDirection(option, paragraph);
                  return option;
              }(),
              {})
    {
        lines.breakFor(std::chrono::hours(1));
    }

    qreal margin() const { return editor.input.document()->documentMargin(); }
    int lineOf(int position) const { return lines.indexOf(position).value_or(-1); }
    SlicedLines::Line line(int index) const { return *lines.lineAt(index); }
    /// The top of the line in the view, and where across it the caret at `position` is painted.
    int topOf(int index) const
    {
        return int(margin()) + index * editor.input.linePitch() - editor.input.verticalScrollBar()->value();
    }
    /// The character that the line at `index` shows nearest `x` in the view.
    int at(int index, qreal x)
    {
        return int(line(index).start) + lines.shaped(index).lineAt(0).xToCursor(x - margin());
    }
    qreal xOf(int position)
    {
        const int index = lineOf(position);
        return margin() + lines.shaped(index).lineAt(0).cursorToX(position - int(line(index).start));
    }
    /// Scrolls the line to the middle of the view.
    void scrollTo(int index) const
    {
        editor.input.verticalScrollBar()->setValue(int(margin()) + index * editor.input.linePitch() - 150);
    }

    const ShownEditor &editor;
    SlicedLines lines;
};

// The caret of a long paragraph moves over the lines that it shows, and an input method is told that it is where it
// is painted: in a word longer than any line, which the paragraph's lines break every few thousand characters, and in
// a paragraph of Hebrew, whose lines order what ends them as each line alone would.
TEST(KitLongText, AnEditorMovesTheCaretOverTheLinesThatItsLongParagraphShows)
{
    const QString english = u"Tell me about a time when you disagreed with a colleague, and how it ended. "_s;
    const QString hebrew = u"ספר לי על פעם שלא הסכמת עם עמית (2024), ואיך זה נגמר: 15% פחות! "_s;
    const struct {
        const char *name;
        QString text;
    } paragraphs[] = {
        {"a word of 5,000 characters", english.repeated(40) + QString(5000, u'w') + u' ' + english.repeated(40)},
        {"right to left", hebrew.repeated(160)},
    };
    for (const auto &paragraph : paragraphs) {
        ShownEditor shown(paragraph.text);
        ASSERT_EVENTUALLY(shown.isLaidOut()) << paragraph.name;
        PaintedLines painted(shown, paragraph.text);
        const int pitch = shown.input.linePitch();
        const int middle = painted.lineOf(int(paragraph.text.size() / 2));
        painted.scrollTo(middle);
        shown.window.clickAt(shown.at({150, painted.topOf(middle) + pitch / 2}));
        const int clicked = shown.input.textCursor().position();
        ASSERT_EQ(painted.lineOf(clicked), middle) << paragraph.name;
        const qreal across = painted.xOf(clicked);

        // Where the caret is after each key: on which painted line, and where the input method is told it is.
        const auto expectOn = [&](int index, const char *key) {
            const int caret = shown.input.textCursor().position();
            EXPECT_EQ(painted.lineOf(caret), index) << paragraph.name << ", " << key;
            const QRect told = toldCaret(shown.input);
            EXPECT_NEAR(told.left(), painted.xOf(caret), 1) << paragraph.name << ", " << key;
            EXPECT_GE(told.center().y(), painted.topOf(index)) << paragraph.name << ", " << key;
            EXPECT_LT(told.center().y(), painted.topOf(index) + pitch) << paragraph.name << ", " << key;
            return caret;
        };
        shown.window.press(QKeySequence(Qt::Key_Down));
        EXPECT_EQ(expectOn(middle + 1, "Down"), painted.at(middle + 1, across)) << paragraph.name;
        shown.window.press(QKeySequence(Qt::Key_Up));
        shown.window.press(QKeySequence(Qt::Key_Up));
        EXPECT_EQ(expectOn(middle - 1, "Up"), painted.at(middle - 1, across)) << paragraph.name;

        const SlicedLines::Line above = painted.line(middle - 1);
        shown.window.press(QKeySequence(Qt::Key_Home));
        EXPECT_EQ(expectOn(middle - 1, "Home"), above.start) << paragraph.name;
        shown.window.press(QKeySequence(Qt::Key_End));
        // Before the space that ends the line, and at the next line's start after a line of the long word.
        const bool endsInSpace = paragraph.text.at(above.start + above.length - 1).isSpace();
        EXPECT_EQ(expectOn(middle - (endsInSpace ? 1 : 0), "End"), above.start + above.length - (endsInSpace ? 1 : 0))
            << paragraph.name;

        // Right from the start of a line that runs right to left goes to the left end of the line before, and Left
        // from there comes back.
        if (paragraph.text.isRightToLeft()) {
            shown.window.press(QKeySequence(Qt::Key_Home));
            shown.window.press(QKeySequence(Qt::Key_Right));
            const SlicedLines::Line before = painted.line(middle - 2);
            EXPECT_EQ(expectOn(middle - 2, "Right"), before.start + before.length - 1);
            shown.window.press(QKeySequence(Qt::Key_Left));
            EXPECT_EQ(expectOn(middle - 1, "Left"), above.start);
        }
    }
}

// What an input method composes in the middle of a paragraph of 100,000 characters shows as it would in a short
// paragraph, its caret and its underline too; a click after it lands where the paragraph shows the character clicked,
// and the paragraph shows its text without it again.
TEST(KitLongText, AnEditorShowsACompositionInALongParagraphAsInAShortOne)
{
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    const QString text =
        u"Tell me about a time when you disagreed with a colleague, and how it ended. "_s.repeated(1320);
    ASSERT_GE(text.size(), 100'000);
    /// What an editor shows of a composition on a line, while it has the keyboard: the line, where it tells the input
    /// method that the caret is, in the line, and where a click after it lands, and the line then.
    struct Shown {
        QImage composed;
        QRect told;
        int landed = 0;
        QImage clicked;
    };
    const auto composeIn = [](ShownEditor &editor, int top, int lineStart, const QString &name) {
        const int pitch = editor.input.linePitch();
        const auto lineIn = [&] {
            // Short of the scroll bar, whose thumb the paragraphs' lengths place apart.
            return editor.window.picture().copy(QRect(editor.at({0, top}), QSize(width - 40, pitch)));
        };
        editor.window.clickAt(editor.at({120, top + pitch / 2}));
        QTextCharFormat underlined;
        underlined.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        QInputMethodEvent composing(
            u"面试官"_s, {{QInputMethodEvent::TextFormat, 0, 3, underlined}, {QInputMethodEvent::Cursor, 2, 1, {}}});
        QCoreApplication::sendEvent(&editor.input, &composing);
        EXPECT_TRUE(editor.input.hasMarkedText());
        Shown shown{.composed = lineIn(), .told = toldCaret(editor.input).translated(0, -top)};
        editor.window.screenshot(name);
        // Without an input method to commit it, Qt's editor lets the composition go at a click outside it.
        editor.window.clickAt(editor.at({250, top + pitch / 2}));
        EXPECT_FALSE(editor.input.hasMarkedText());
        shown.landed = editor.input.textCursor().position() - lineStart;
        shown.clicked = lineIn();
        return shown;
    };

    ShownEditor whole(text);
    ASSERT_EVENTUALLY(whole.isLaidOut());
    PaintedLines painted(whole, text);
    const int index = painted.lineOf(int(text.size() / 2));
    painted.scrollTo(index);
    const int lineStart = int(painted.line(index).start);
    const Shown inWhole = composeIn(whole, painted.topOf(index), lineStart, u"editor-composing-in-a-long-paragraph"_s);
    EXPECT_EQ(whole.text(), text);

    // The same line as the start of a short paragraph, as wide.
    ShownEditor start(text.mid(lineStart, 4000));
    const Shown inStart = composeIn(start, int(painted.margin()), 0, u"editor-composing-in-a-short-paragraph"_s);
    EXPECT_EQ(inWhole.composed, inStart.composed);
    EXPECT_EQ(inWhole.told, inStart.told);
    EXPECT_EQ(inWhole.landed, inStart.landed);
    EXPECT_EQ(inWhole.clicked, inStart.clicked);
    QApplication::setCursorFlashTime(flashTime);
}

// An editor keeps the lines of a long paragraph at the widths that it was last broken at, as every view that slices a
// text does: resized back, it has its height at once, and breaks nothing again.
TEST(KitLongText, AnEditorResizedBackHasTheHeightOfItsLongParagraphAtOnce)
{
    const State<QString> text(paragraphs(300'000).replace(u"\n\n"_s, u" "_s));
    WindowDriver window(textEditor(text, {}), {width, 300});
    auto &input = *descendantOf<PlainTextInput>(window.window());
    const auto &layout = *dynamic_cast<PlainTextLayout *>(input.document()->documentLayout());
    const auto isLaidOut = [&] {
        return input.document()->characterCount() == text().size() + 1 && layout.isComplete();
    };
    ASSERT_EVENTUALLY(isLaidOut());
    const qreal height = input.document()->size().height();

    window.resize({width - 90, 300});
    ASSERT_EVENTUALLY(isLaidOut());
    ASSERT_GT(input.document()->size().height(), height);
    window.resize({width, 300});
    EXPECT_EQ(input.document()->size().height(), height);
}

// A text of many paragraphs lays out those in sight first and estimates the others, then grows to their height; its
// end can be scrolled to and copied.
TEST(KitLongText, AnEditorOfManyParagraphsGrowsToTheirHeightAndShowsItsEnd)
{
    const QString paragraph =
        u"We moved the ledger to a queue, and kept the old path running beside it. "_s.repeated(10).trimmed();
    const int count = 120;
    const QString text = QStringList(count, paragraph).join(u'\n') + u"\nThe end"_s;
    ASSERT_GT(text.size(), 1 << 16);
    ShownEditor shown(text);
    ASSERT_EVENTUALLY(shown.isLaidOut());
    EXPECT_EQ(shown.input.document()->size().height(), shown.heightOfLines(count * shown.linesOf(paragraph) + 1));

    QScrollBar &bar = *shown.input.verticalScrollBar();
    bar.setValue(bar.maximum());
    const int pitch = shown.input.linePitch();
    const QTextCursor last = shown.input.cursorForPosition({10, shown.input.viewport()->height() - pitch / 2});
    EXPECT_EQ(last.block(), shown.input.document()->lastBlock());

    shown.window.clickAt(shown.at({20, 5}));
    shown.window.press(QKeySequence::SelectAll);
    shown.window.press(QKeySequence::Copy);
    EXPECT_EQ(clipboardText(), text);
}

// A drag where a long paragraph of words is not broken into lines yet, far from its start, selects up to the character
// under the pointer, the lines up to it broken first, and not to the end of the text: in every view that slices a text.
TEST(KitLongText, ADragWhereALongParagraphIsNotBrokenYetSelectsUpToThePointer)
{
    const QString text = paragraphs(300'000).replace(u"\n\n"_s, u" "_s);
    const struct {
        const char *name;
        std::function<View(const State<QString> &)> describe;
    } hosts[] = {
        {"a label", [](const State<QString> &shown) { return scroll(label(shown()).selectable().padding(0)); }},
        {"Markdown", [](const State<QString> &shown) { return scroll(markdown(shown()).padding(0)); }},
        {"an editor", [](const State<QString> &shown) { return textEditor(shown, {}); }},
    };
    constexpr QSize size(width, 300);
    for (const auto &host : hosts) {
        const State<QString> shown(text);
        WindowDriver window(host.describe(shown), size);
        auto *input = descendantOf<PlainTextInput>(window.window());
        const auto measuring = [&] {
            if (!input)
                return isMeasuring(window.window());
            const auto &layout = *dynamic_cast<PlainTextLayout *>(input->document()->documentLayout());
            return input->document()->characterCount() != text.size() + 1 || !layout.isComplete();
        };
        const auto selected = [&] {
            if (input)
                return input->textCursor().selectedText();
            if (const auto *shownLabel = descendantOf<Label>(window.window()))
                return shownLabel->selectedText();
            return descendantOf<DesktopMarkdownView>(window.window())->selectedText();
        };
        // Two thirds in, where the slices from the start are still far off: nothing there is painted yet.
        if (input) {
            ASSERT_EVENTUALLY(input->document()->characterCount() == text.size() + 1) << host.name;
            input->verticalScrollBar()->setValue(input->verticalScrollBar()->maximum() * 2 / 3);
        } else {
            auto &area = *descendantOf<ScrollArea>(window.window());
            area.scrollTo(area.maximumPosition() * 2 / 3);
        }
        settle();
        const QRect inSight(0, 0, size.width() - 16, size.height());
        ASSERT_TRUE(measuring()) << host.name;
        ASSERT_FALSE(holdsText(window.picture().copy(inSight))) << host.name;

        constexpr QPoint from(30, 40);
        constexpr QPoint to(250, 200);
        window.drag(from, to);
        const QString first = selected();
        EXPECT_FALSE(first.isEmpty()) << host.name;
        EXPECT_LT(first.size(), 2000) << host.name;
        // The same drag once every line is broken.
        ASSERT_EVENTUALLY(!measuring()) << host.name;
        settle();
        // A press on the selection would drag it away.
        if (input) {
            QTextCursor caret = input->textCursor();
            caret.clearSelection();
            input->setTextCursor(caret);
        }
        window.drag(from, to);
        EXPECT_EQ(first, selected()) << host.name;
    }
}

// A long text is searched and changed many characters at a time: a character is found, and replaced, wherever it lies
// among those looked at together, and a text that holds none is left as it was, shared.
TEST(KitLongText, ACharacterIsFoundAndReplacedWhereverItLies)
{
    EXPECT_FALSE(holdsCharacter(QString(), u'\n'));
    for (const qsizetype size : {10, 64, 200}) {
        for (const qsizetype at : {-1, 0, 1, 62, 63, 64, 65, 127, 128, 199}) {
            if (at >= size)
                continue;
            QString text(size, u'a');
            // The first, and another at the end.
            if (at >= 0)
                text[at] = u'\n';
            if (at >= 0 && at + 2 < size)
                text[size - 1] = u'\n';
            const QString before = text;
            EXPECT_EQ(holdsCharacter(text, u'\n'), at >= 0) << size << " " << at;
            replaceCharacters(text, u'\n', QChar::LineSeparator);
            EXPECT_EQ(text, QString(before).replace(u'\n', QChar::LineSeparator)) << size << " " << at;
            EXPECT_EQ(text.isSharedWith(before), at < 0) << size << " " << at;
        }
    }
}

// Text that has no long word, and a word among others, are broken into the lines that Qt's breaking gives.
TEST(KitLongText, TextBreaksWhereQtsOwnBreakingPutsItsLines)
{
    const QString texts[] = {
        u"面试中最重要的是清楚地表达你的想法，并且用具体的例子来说明你的能力。我们希望你能够在压力下保持冷静。"_s
            .repeated(2),
        u"See https://example.com/interviews/2026/backend-platform/second-round/notes.md?from=calendar&id=42 first"_s,
        u"Open https://example.com/"_s + QString(300, u'x') + u"/end?q=1 and read it"_s,
        u"for (int i = 0; i < count; ++i) { totals[i] = accumulate(rows, weights[i]) + offset; } // sum"_s,
        u"The word "_s + QString(500, u'b') + u" stands among others, 中文也在其中，and after it"_s,
        u"Mended in 3f9a2c41d7e08b5566aa90c1e2f4b7d8c9e0a1b2 and 9c8e7d6f5a4b3c2d1e0f9a8b7c6d5e4f3a2b1c0d on main. "_s
            .repeated(4),
    };
    const auto pictureOf = [](const QString &shown) {
        return WindowDriver(label(shown).frame(width, 400, Align::TopLeading), {width, 400}).picture();
    };
    for (const QString &text : texts)
        EXPECT_EQ(pictureOf(text), pictureOf(brokenByQt(text, themeFont(), width))) << qPrintable(text.left(20));
}

// A reader in the middle of a long answer keeps their place while the window is resized: the text at the top of sight
// is kept there by its character, through every width and back, whether or not the lines were all measured yet.

constexpr QSize windowSize(420, 300);

struct Message {
    int id = 0;
    QString text;
    bool operator==(const Message &) const = default;
};

/// Where a scroll area finds the line at the top of sight that it keeps: the first that shows the greater part of
/// itself.
constexpr int keptLine = 12;

/// The paragraph of the word at the top left of sight, which a double click there selects, and the word.
std::pair<int, QString> wordAtTop(WindowDriver &window)
{
    constexpr QPoint top(12, keptLine);
    QWidget *shown = window.window().childAt(top);
    if (!shown)
        return {-1, {}};
    QTest::mouseDClick(shown, Qt::LeftButton, {}, shown->mapFrom(&window.window(), top));
    const QString word = shown->inputMethodQuery(Qt::ImCurrentSelection).toString();
    // A click clears the selection, which would show in the picture.
    QTest::mouseClick(shown, Qt::LeftButton, {}, shown->mapFrom(&window.window(), top));
    const qsizetype w = word.indexOf(u'w');
    return {word.startsWith(u'p') && w > 1 ? word.sliced(1, w - 1).toInt() : -1, word};
}

TEST(KitKeptInSight, AResizeKeepsTheTextAtTheTopOfSightThroughEveryWidthAndBack)
{
    const struct {
        const char *name;
        qsizetype characters;
        bool measuredFirst;
        std::function<View(const QString &)> describe;
    } cases[] = {
        {"an answer laid out at once", 55'000, true,
            [](const QString &text) { return scroll(markdown(text).padding(0)); }},
        {"a long answer, measured", 300'000, true,
            [](const QString &text) { return scroll(markdown(text).padding(0)); }},
        {"a long answer, still measuring", 300'000, false,
            [](const QString &text) { return scroll(markdown(text).padding(0)); }},
        {"a long answer in a list, as a chat shows it", 300'000, true,
            [](const QString &text) {
                static QProperty<QList<Message>> messages;
                messages = QList<Message>{{0, u"A long answer?"_s}, {1, text}};
                return lazyList(
                    messages, [](Live<Message> message) { return markdown(message[&Message::text]); }, {.spacing = 24});
            }},
        {"a long label, measured", 300'000, true,
            [](const QString &text) { return scroll(label(text).selectable().padding(0)); }},
        {"a long label, still measuring", 300'000, false,
            [](const QString &text) { return scroll(label(text).selectable().padding(0)); }},
    };
    for (const auto &shown : cases) {
        const QString text = paragraphs(shown.characters);
        WindowDriver window(shown.describe(text), windowSize);
        auto &area = *descendantOf<ScrollArea>(window.window());
        if (shown.measuredFirst)
            ASSERT_EVENTUALLY(!isMeasuring(window.window())) << shown.name;
        area.scrollTo(area.maximumPosition() * 2 / 5);
        // Painted, and what is in sight remembered.
        for (int turn = 0; turn < 2; ++turn) {
            settle();
            processPendingEvents();
        }
        settle();
        ASSERT_EQ(isMeasuring(window.window()), !shown.measuredFirst) << shown.name;
        const auto [paragraph, word] = wordAtTop(window);
        ASSERT_GT(paragraph, 50) << shown.name << " " << qPrintable(word);
        const QRect inSight(0, 0, windowSize.width() - 16, windowSize.height());
        const QImage before = window.picture().copy(inSight);

        for (const int width : {330, 560, 260, 480, windowSize.width()}) {
            window.resize({width, windowSize.height()});
            // Laid out, painted, and placed again where the paint laid out lines above the top.
            for (int turn = 0; turn < 2; ++turn) {
                settle();
                processPendingEvents();
            }
            settle();
            EXPECT_EQ(wordAtTop(window).first, paragraph) << shown.name << " at " << width;
        }
        ASSERT_EVENTUALLY(!isMeasuring(window.window())) << shown.name;
        settle();
        EXPECT_EQ(wordAtTop(window).second, word) << shown.name;
        EXPECT_EQ(window.picture().copy(inSight), before) << shown.name;
    }
}

/// The words of the line at the top of sight, left to right, as double clicks along it select them.
QStringList wordsAlongTop(WindowDriver &window)
{
    // As the window shows it: laid out after what was measured last.
    settle();
    QStringList words;
    for (int x = 4; x < window.window().width() - 16; x += 12) {
        QWidget *shown = window.window().childAt(x, keptLine);
        if (!shown)
            continue;
        const QPoint at = shown->mapFrom(&window.window(), QPoint(x, keptLine));
        QTest::mouseDClick(shown, Qt::LeftButton, {}, at);
        const QString word = shown->inputMethodQuery(Qt::ImCurrentSelection).toString();
        QTest::mouseClick(shown, Qt::LeftButton, {}, at);
        if (!word.trimmed().isEmpty() && !words.contains(word))
            words.append(word);
    }
    return words;
}

// A reader who scrolled into a long answer while it was still being measured, and then opens a panel beside it, keeps
// the line they read at the top: the chat narrows through the widths of the panel's slide, a layout passes through a
// width far narrower, and the line that holds the first word they saw stays at the top of sight, whatever was laid out
// when the place was taken.
/// A long answer of long paragraphs, in a scroll view, as a label, and in a list as a chat shows it.
struct LongAnswers {
    /// Long, so that a place kept by anything but its character shows another line of the same one.
    QString text = paragraphs(900'000, 30);
    QProperty<QList<Message>> messages{{{0, u"A long answer?"_s}, {1, text}}};
    std::vector<std::function<View()>> views{
        [this] { return scroll(markdown(text).padding(0)); },
        [this] { return scroll(label(text).selectable().padding(0)); },
        [this] {
            return lazyList(
                messages, [](Live<Message> message) { return markdown(message[&Message::text]); }, {.spacing = 24});
        },
    };
};

TEST(KitKeptInSight, APanelThatNarrowsALongAnswerBeingMeasuredKeepsTheLineAtTheTop)
{
    LongAnswers answers;
    constexpr QSize wide(700, 400);
    for (const auto &describe : answers.views) {
        WindowDriver window(describe(), wide);
        auto &area = *descendantOf<ScrollArea>(window.window());
        const QList<QWidget *> widgets = window.window().findChildren<QWidget *>();
        const QWidget &answer = **std::ranges::find_if(
            widgets, [](const QWidget *widget) { return dynamic_cast<const HoldsTextPlace *>(widget) != nullptr; });
        // Into the middle of a paragraph that was not laid out yet, as the reader scrolls, and painted.
        QStringList top;
        for (int step = 1; top.value(0).section(u'w', 1).toInt() < 30; ++step) {
            ASSERT_LT(step, 10);
            area.scrollTo(area.maximumPosition() * step / 10);
            settle();
            // A slice of the measuring that comes before the paint takes the place in sight as it is then.
            ScrollArea::keepInSight(answer, [] {});
            QTest::qWait(20);
            top = wordsAlongTop(window);
        }
        ASSERT_TRUE(isMeasuring(window.window()));
        const QString first = top.value(0);
        const QRect inSight(0, 0, wide.width() - 16, wide.height());
        const QImage before = window.picture().copy(inSight);

        for (const int width : {640, 560, 470, 400, 157, 330, 320}) {
            window.resize({width, wide.height()});
            QTest::qWait(20);
        }
        ASSERT_EVENTUALLY(!isMeasuring(window.window()));
        settle();
        processPendingEvents();
        // The line that held the word, or the one that holds it now: a line broken anew at a narrower width may put
        // the word on the second of the two it became.
        const QString shown = wordsAlongTop(window).value(0);
        EXPECT_EQ(shown.section(u'w', 0, 0), first.section(u'w', 0, 0)) << qPrintable(shown);
        EXPECT_LE(shown.section(u'w', 1).toInt(), first.section(u'w', 1).toInt()) << qPrintable(shown);
        EXPECT_GT(shown.section(u'w', 1).toInt(), first.section(u'w', 1).toInt() - 12) << qPrintable(shown);
        window.resize(wide);
        ASSERT_EVENTUALLY(!isMeasuring(window.window()));
        settle();
        processPendingEvents();
        EXPECT_EQ(wordsAlongTop(window).value(0), first);
        EXPECT_TRUE(window.picture().copy(inSight) == before);
    }
}

// An editor in a window, of many paragraphs or of one too long to lay out at once.
struct KeptEditor {
    explicit KeptEditor(const QString &shown)
        : text(shown),
          window(textEditor(text, {}), windowSize),
          input(*descendantOf<PlainTextInput>(window.window())),
          layout(*dynamic_cast<PlainTextLayout *>(input.document()->documentLayout()))
    {}

    bool isLaidOut() const { return input.document()->characterCount() == text().size() + 1 && layout.isComplete(); }

    const State<QString> text;
    WindowDriver window;
    PlainTextInput &input;
    const PlainTextLayout &layout;
};

QStringList keptEditorTexts()
{
    return {paragraphs(55'000), paragraphs(30'000).replace(u"\n\n"_s, u" "_s)};
}

// So does an editor, of many paragraphs and of one too long to lay out at once.
TEST(KitKeptInSight, AResizeKeepsTheTextAtTheTopOfAnEditorThroughEveryWidthAndBack)
{
    for (const QString &shown : keptEditorTexts()) {
        KeptEditor editor(shown);
        WindowDriver &window = editor.window;
        PlainTextInput &input = editor.input;
        const auto isLaidOut = [&] { return editor.isLaidOut(); };
        ASSERT_EVENTUALLY(isLaidOut());
        QScrollBar &bar = *input.verticalScrollBar();
        bar.setValue(bar.maximum() * 2 / 5);
        settle();
        const auto wordAtTop = [&] {
            QTextCursor cursor = input.cursorForPosition({int(input.document()->documentMargin()) + 2, 3});
            cursor.select(QTextCursor::WordUnderCursor);
            return cursor.selectedText();
        };
        const QString word = wordAtTop();
        ASSERT_TRUE(word.startsWith(u'p')) << qPrintable(word);
        const QImage before = window.picture();

        for (const int width : {330, 560, 260, 480, windowSize.width()}) {
            window.resize({width, windowSize.height()});
            settle();
            processPendingEvents();
            EXPECT_EQ(wordAtTop().section(u'w', 0, 0), word.section(u'w', 0, 0)) << width;
        }
        ASSERT_EVENTUALLY(isLaidOut());
        settle();
        EXPECT_EQ(wordAtTop(), word);
        EXPECT_EQ(window.picture(), before);
    }
}

// The line that an editor keeps is the one that the reader sees first, as a scroll view keeps it: the first that
// shows the greater part of itself. Were it one that shows only its last few points at the top, a far narrower width
// would put the rest of that line's words where the reader was reading, and what they read below them.
TEST(KitKeptInSight, AnEditorKeepsTheLineThatTheReaderSeesFirst)
{
    for (const QString &shown : keptEditorTexts()) {
        KeptEditor editor(shown);
        WindowDriver &window = editor.window;
        PlainTextInput &input = editor.input;
        const auto isLaidOut = [&] { return editor.isLaidOut(); };
        ASSERT_EVENTUALLY(isLaidOut());
        const int pitch = input.linePitch();
        const int margin = int(input.document()->documentMargin());
        // The words of the line at `y` in the view, left to right.
        const auto wordsAlong = [&](int y) {
            QStringList words;
            for (int x = margin + 2; x < input.viewport()->width() - margin; x += 6) {
                QTextCursor cursor = input.cursorForPosition({x, y});
                cursor.select(QTextCursor::WordUnderCursor);
                if (const QString word = cursor.selectedText(); word.startsWith(u'p') && !words.contains(word))
                    words.append(word);
            }
            return words;
        };
        // The top of the view three points above the end of a full line well into the text, and the first word of
        // the line after it in the same paragraph, the first that the reader sees whole.
        QScrollBar &bar = *input.verticalScrollBar();
        QString seen;
        for (int line = (bar.maximum() * 2 / 5 - margin) / pitch; seen.isEmpty(); ++line) {
            ASSERT_LT(line, (bar.maximum() * 2 / 5 - margin) / pitch + 20);
            bar.setValue(margin + (line + 1) * pitch - 3);
            settle();
            const QStringList top = wordsAlong(1);
            const QStringList next = wordsAlong(3 + pitch / 2);
            if (top.size() >= 4 && !next.isEmpty() && next[0].section(u'w', 0, 0) == top.back().section(u'w', 0, 0))
                seen = next[0];
        }

        window.resize({160, windowSize.height()});
        settle();
        processPendingEvents();
        ASSERT_EVENTUALLY(isLaidOut());
        settle();
        EXPECT_TRUE(wordsAlong(pitch / 2).contains(seen))
            << qPrintable(seen) << " not in " << qPrintable(wordsAlong(pitch / 2).join(u' '));
    }
}

// A reader who scrolls up through a long answer at a width where it is still being measured sees what stays in sight
// move by the scroll alone, in every frame: a paragraph that comes into sight above is laid out before it is painted,
// and what it moves is put back first.
TEST(KitKeptInSight, WhatStaysInSightMovesByTheScrollAloneAsParagraphsAboveComeIntoSight)
{
    LongAnswers answers;
    constexpr QSize size(560, 400);
    constexpr int step = 40;
    // Under neither fade nor bar.
    const QRect kept(0, EdgeFade::depth, size.width() - 16, size.height() - step - 2 * EdgeFade::depth);
    for (const auto &describe : answers.views) {
        WindowDriver window(describe(), {700, size.height()});
        auto &area = *descendantOf<ScrollArea>(window.window());
        ASSERT_EVENTUALLY(!isMeasuring(window.window()));
        area.scrollTo(area.maximumPosition() / 2);
        settle();
        // Measured anew at another width, from the start.
        window.resize(size);
        settle();
        processPendingEvents();
        int moved = 0;
        int frame = 0;
        for (; frame < 60 && isMeasuring(window.window()); ++frame) {
            settle();
            const QImage before = window.picture();
            area.scrollTo(area.position() - step);
            settle();
            moved += before.copy(kept) == window.picture().copy(kept.translated(0, step)) ? 0 : 1;
            processPendingEvents();
        }
        ASSERT_GE(frame, 15);
        EXPECT_EQ(moved, 0);
    }
}

} // namespace
