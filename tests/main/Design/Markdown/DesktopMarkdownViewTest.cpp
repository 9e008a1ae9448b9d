/*
 * Drives a DesktopMarkdownView with Qt events and compares its pictures, selection, clipboard text
 * and what it tells a screen reader. The fixture keeps one view for a whole test, so calling
 * show() again with a longer text plays the part of a streamed answer, and whatever the view kept
 * from the earlier text takes part in the result. Two further tests reach the view through
 * ui::markdown in a window. The last test works on TextRun directly and holds a run that grew
 * piece by piece against one laid out whole.
 */
#include "Design/Markdown/DesktopMarkdownView.h"

#include "Design/Markdown/Markdown.h"
#include "Design/Markdown/TextRun.h"
#include "Platform/Clipboard.h"
#include "support/FakeDesktop.h"
#include "support/Views.h"

#include <QAccessible>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace {

// Holds a heading, a wrapping paragraph, both kinds of list, a quote, a divider, a table and
// fenced code, with a plain word at the end so that the code is followed by another block.
const QString everyBlock = "# Title\n\nSome **bold** words that are many enough to wrap in a narrow view.\n\n"
                           "- one\n- two\n\n9. nine\n10. ten\n\n> quoted\n\n---\n\n"
                           "| a | b |\n|---|---|\n| cell | 单元格 |\n\n```sh\nls  *.md\n\n  cd ..\n```\nEnd";

class MarkdownView : public testing::Test {
protected:
    void show(const QString &text)
    {
        // The text goes in before the height is asked for, because heightForWidth() answers for
        // the text that the view holds at that moment.
        view.setText(text);
        view.resize(width, view.heightForWidth(width));
        view.show();
    }

    QImage picture() { return view.grab().toImage(); }

    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(&view, Qt::LeftButton, {}, from);
        QTest::mouseMove(&view, to);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
    }

    // Returns whether the view used the wheel.
    bool turnWheel(QPoint angle)
    {
        const QPointF point = view.rect().center();
        QWheelEvent event(point, view.mapToGlobal(point), {}, angle, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        // sendEvent() delivers at once, so the accepted flag can be read right after it.
        QApplication::sendEvent(&view, &event);
        return event.isAccepted();
    }

    static constexpr int width = 240;
    static constexpr QPoint inFirstWord{8, 8};
    DesktopMarkdownView view{14};
};

TEST_F(MarkdownView, IsAsHighAsItsTextAtEachWidth)
{
    EXPECT_EQ(view.heightForWidth(width), 0);
    show(everyBlock);
    // Taken before the other width is measured, so that a layout for 900 leaking into the shown
    // one, which is 240 wide, would change the second picture.
    const QImage before = picture();
    EXPECT_LT(view.heightForWidth(900), view.height());
    EXPECT_EQ(picture(), before) << "measuring at another width must not show";
}

TEST_F(MarkdownView, AStreamedTextEndsUpAsIfItHadComeWhole)
{
    show(everyBlock);
    const QImage whole = picture();
    // Length 0 empties the view first and the last round shows the full text, so the final picture
    // comes from a view that went through each prefix.
    for (qsizetype length = 0; length <= everyBlock.size(); ++length) {
        show(everyBlock.first(length));
        // The picture is thrown away. Painting each prefix makes the view draw half-finished
        // markup, such as a fence or a table row cut in the middle.
        picture();
    }
    EXPECT_EQ(picture(), whole);
}

TEST_F(MarkdownView, CopiesTheWordsWithoutMarkupMarkersOrTables)
{
    show(everyBlock);
    QTest::keySequence(&view, QKeySequence::SelectAll);
    QTest::keySequence(&view, QKeySequence::Copy);
    // Blocks are parted by a blank line and list items by a single newline. The divider and the
    // table add nothing, so the code follows straight after the quote.
    EXPECT_EQ(clipboardText(),
        "Title\n\nSome bold words that are many enough to wrap in a narrow view.\n\n"
        "one\ntwo\n\nnine\nten\n\nquoted\n\nls  *.md\n\n  cd ..\n\nEnd");
    // The table that copying leaves out must still reach the screen reader.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&view)->text(QAccessible::Name).contains("单元格"));
}

TEST_F(MarkdownView, AScreenReaderHearsEachListItemAfterItsMarkerOnceAndInOrder)
{
    const struct {
        QString markdown;
        QString heard;
    } cases[] = {
        {"1. one\n2. two", "1. one\n2. two"},
        {"3. three\n7. seven\n2026. a year", "3. three\n7. seven\n2026. a year"},
        {"- one\n* two\n• three", "• one\n• two\n• three"},
        {"1. 第一步\n2. 第二步", "1. 第一步\n2. 第二步"},
        // An indented list is heard where it stands, between the items around it.
        {"1. one\n   - inner\n   - **bold** inner\n2. two", "1. one\n• inner\n• bold inner\n2. two"},
        {"Steps:\n1. one\n\nThen\n- last", "Steps:\n1. one\nThen\n• last"},
        // Words that look like a marker are the item's own, after its marker.
        {"- 1. one\n- - two", "• 1. one\n• - two"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.markdown.toStdString());
        show(test.markdown);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&view)->text(QAccessible::Name), test.heard);
    }
    // Copying leaves the markers out, as the selection shows them.
    QTest::keySequence(&view, QKeySequence::SelectAll);
    QTest::keySequence(&view, QKeySequence::Copy);
    // The view still holds the last case, so each item's own bullet is dropped while the "1. " and
    // "- " that belong to its words stay.
    EXPECT_EQ(clipboardText(), "1. one\n- two");

    // Before its first words it offers a screen reader nothing that it would have to call by its role.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&view);
    EXPECT_FALSE(accessible->actionInterface()->actionNames().isEmpty());
    // The interface fetched above is asked again once the text is gone, so its actions must follow
    // the view's present text.
    show("");
    EXPECT_EQ(accessible->actionInterface()->actionNames(), QStringList());
}

TEST_F(MarkdownView, ASelectionOutlivesStreamingButNotAnotherText)
{
    show("First words\n\nSecond");
    QTest::mouseDClick(&view, Qt::LeftButton, {}, inFirstWord);
    EXPECT_EQ(view.selectedText(), "First");

    // Runs backwards from the bottom right corner to the start of the first line, so the
    // selection's anchor lies after its moving end.
    drag({width - 1, view.height() - 2}, {0, 8});
    show("First words\n\nSecond and more");
    EXPECT_EQ(view.selectedText(), "First words\n\nSecond");
    // This doesn't continue the text before it, so the old selection must go.
    show("Another");
    EXPECT_EQ(view.selectedText(), "");
}

TEST_F(MarkdownView, ASelectionMayEndInABlockThatStreamingTakesAway)
{
    show("text\n\n- item\n- - ");
    QTest::keySequence(&view, QKeySequence::SelectAll);
    // One more dash turns "- - " from a list item into a divider, so the item in which the
    // selection ended is gone, and the next text changes that line again. Only the start of the
    // selection is still certain, hence startsWith().
    for (const QString text : {"text\n\n- item\n- - -", "text\n\n- item\n- - - | b\n-"}) {
        show(text);
        picture();
        EXPECT_TRUE(view.selectedText().startsWith("text\n\nitem"));
    }
}

TEST_F(MarkdownView, OpensWebLinksOnAClickAndNoOthers)
{
    FakeLauncher desktop;
    show("[a long link](https://example.com/a)");
    // With 40 pixels between press and release this is a drag and not a click, even though it
    // starts on the link.
    drag(inFirstWord, inFirstWord + QPoint(40, 0));
    EXPECT_TRUE(desktop.opened.isEmpty());
    QTest::mouseClick(&view, Qt::LeftButton, {}, inFirstWord);

    show("[a long link](file:///etc/passwd)");
    QTest::mouseClick(&view, Qt::LeftButton, {}, inFirstWord);
    // One comparison covers both clicks: the web address was opened once and the file address
    // added nothing.
    EXPECT_EQ(desktop.opened, QList{QUrl("https://example.com/a")});
}

TEST_F(MarkdownView, WideCodeAndTablesScrollSidewaysAndLeaveOtherScrollingAlone)
{
    const QString wide = QString("word ").repeated(30);
    for (const QString &text : {"```\n" + wide, "a | b\n-|-\nc | " + wide}) {
        show(text);
        const QImage start = picture();
        // A vertical turn must stay unused, so that whatever scrolls around the view can take it.
        EXPECT_FALSE(turnWheel({0, -120}));
        EXPECT_TRUE(turnWheel({-120, 0}));
        EXPECT_NE(picture(), start);
        // Ten times the first turn, the other way: scrolling must stop at the start and not run
        // past it.
        turnWheel({1200, 0});
        EXPECT_EQ(picture(), start);
    }
    show(wide);
    // The same words as a paragraph wrap, so there is nothing to scroll sideways.
    EXPECT_FALSE(turnWheel({-120, 0}));
}

TEST(Markdown, FollowsAStreamingPropertyToItsEnd)
{
    QProperty<QString> answer(u"a"_s);
    const WindowDriver window(ui::markdown(answer));
    // The pointer is kept over all five pieces, so the view has to be updated in place and not
    // replaced by a new one.
    const auto *view = window.window().findChild<DesktopMarkdownView *>();
    for (int piece = 0; piece < 5; ++piece) {
        answer = answer.value() + "\nb";
        ui::settle();
    }
    ASSERT_EVENTUALLY(window.shows(answer.value()));
    ASSERT_EVENTUALLY(view->height() == view->heightForWidth(view->width()));
}

TEST(Markdown, TheSelectionIsStillThereForTheContextMenu)
{
    WindowDriver window(ui::markdown("some words"));
    window.click("some words");
    window.press(QKeySequence::SelectAll);
    window.rightClick("some words");
    EXPECT_EQ(window.window().findChild<DesktopMarkdownView *>()->selectedText(), "some words");
}

QImage pictureOf(const TextRun &run)
{
    // The height follows run.bottom(), so runs of clearly different height also differ in picture
    // size. A new QImage has undefined pixels, which is why it is filled before painting.
    QImage picture(320, int(std::ceil(run.bottom())) + 8, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    run.paint(painter, Qt::black);
    return picture;
}

// A streamed paragraph lays out anew only its last lines as it grows, and at each piece shows, places and measures
// what it would laid out whole.
TEST(MarkdownTextRun, AGrownRunLaysOutOnlyItsLastLinesAndIsWhatItWouldBeLaidOutWhole)
{
    const TextRun::Style body{.size = 14, .lineSpacing = 4};
    constexpr qreal width = 300;
    struct Case {
        const char *what;
        QString text;
        qsizetype piece;
        // Whether growing is expected to reuse earlier lines at least once.
        bool keepsLines;
    };
    const Case cases[] = {
        {"English and Chinese in one paragraph",
            u"We kept the old path running, 我们保留了旧的路径，并把账本移到队列里。and moved the `ledger` on (twice). "_s
                .repeated(5),
            7, true},
        {"a word that grows past the width", u"See the trace at https://example.com/"_s + QString(160, u'a'), 3, true},
        {"emphasis that closes around what came before",
            u"**"_s + u"the figures disagreed with the plan, "_s.repeated(6) + u"done** and the rest."_s, 11, true},
        // Its direction, and that of digits after it, is settled over the whole paragraph.
        {"text that runs right to left", u"The answer, الجواب 12, came late. "_s.repeated(8), 9, false},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        TextRun run(each.text.first(each.piece), body);
        run.wrap({}, width);
        pictureOf(run);
        bool keptLines = false;
        // The last step may pass the end and is clamped: 20 characters in pieces of 7 give the
        // lengths 14 and 20, so the full text is reached even when the pieces don't divide it.
        for (qsizetype length = 2 * each.piece; length < each.text.size() + each.piece; length += each.piece) {
            const QString source = each.text.first(std::min(length, each.text.size()));
            run.grow(source);
            run.wrap({}, width);
            TextRun whole(source, body);
            whole.wrap({}, width);
            ASSERT_EQ(run.bottom(), whole.bottom()) << source.size();
            ASSERT_EQ(run.rects(0, int(source.size())), whole.rects(0, int(source.size()))) << source.size();
            ASSERT_EQ(pictureOf(run), pictureOf(whole)) << source.size();
            // A position above 0 means that the lines before it were taken over from the previous
            // wrap. One such step is enough, while a case with keepsLines false must not have a
            // single one.
            keptLines = keptLines || run.laidOutFrom() > 0;
        }
        EXPECT_EQ(keptLines, each.keepsLines);
        if (each.keepsLines) {
            // Only the last lines were shaped anew.
            const QList<QRectF> laidOut = run.rects(int(run.laidOutFrom()), int(run.laidOutFrom()) + 1);
            ASSERT_FALSE(laidOut.isEmpty());
            // The place where the layout resumed must lie within the height of three lines from
            // the bottom.
            EXPECT_GE(laidOut.front().top(), run.bottom() - 3 * (body.lineHeight() + body.lineSpacing));
        }
        // Another width lays out every line anew.
        run.wrap({}, width - 40);
        EXPECT_EQ(run.laidOutFrom(), 0);
        TextRun whole(each.text, body);
        whole.wrap({}, width - 40);
        EXPECT_EQ(pictureOf(run), pictureOf(whole));
    }
}

} // namespace
