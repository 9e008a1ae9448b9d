/*
 * Drives the composer as a user and an input method would, with key presses, composition events
 * and pastes, and compares three things: the draft property, the editor's text and what was sent.
 * The fixture binds one draft to the editor in both directions, so a test can change either side
 * and look at the other. Every test calls show() before it touches the editor. Layout and painting
 * are checked through size hints, heights and pictures of the window.
 */
#include "Design/Composer/DesktopIMEComposer.h"

#include "Core/Phrase.h"
#include "Design/DesktopAppearance.h"
#include "support/Testing.h"

#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

namespace {

class Composer : public testing::Test {
protected:
    // Can be called again within a test: the draft stays, the former window is deleted and editor
    // points into the new one. An onSubmit in the options is overwritten.
    void show(ui::ComposerOptions options = {})
    {
        options.onSubmit = [this] {
            sent.append(draft.value());
            // Emptying the draft is what clears the editor after sending.
            draft = QString();
        };
        window.reset(ui::host(ui::composer(draft, options)));
        window->resize(400, 300);
        window->show();
        editor = window->findChild<DesktopIMEComposer *>();
    }

    // The first text is the one still being composed, the second is committed to the document.
    // With both empty the composition ends and leaves nothing.
    void compose(const QString &open, const QString &committed = {})
    {
        QInputMethodEvent event(open, {});
        event.setCommitString(committed);
        QApplication::sendEvent(editor, &event);
    }

    // Lets pending updates reach the editor first. Text still being composed is not part of the
    // document, so it is not in the result.
    QString shown()
    {
        ui::settle();
        return editor->toPlainText();
    }

    // An empty argument leaves its format off the clipboard altogether, which is how a test
    // chooses what competes.
    void paste(const QList<QUrl> &urls, const QImage &image, const QString &text)
    {
        auto *data = new QMimeData;
        if (!urls.isEmpty())
            data->setUrls(urls);
        if (!image.isNull())
            data->setImageData(image);
        if (!text.isEmpty())
            data->setText(text);
        // The clipboard takes ownership of the data.
        QApplication::clipboard()->setMimeData(data);
        QTest::keySequence(editor, QKeySequence::Paste);
    }

    QProperty<QString> draft;
    QStringList sent;
    // Declared after draft and sent, so it is destroyed before them, as its view refers to both.
    // It also owns the editor.
    std::unique_ptr<QWidget> window;
    DesktopIMEComposer *editor = nullptr;
};

TEST_F(Composer, ReturnSendsAndShiftReturnBreaksTheLine)
{
    show();
    QTest::keyClicks(editor, "one");
    QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(editor, "two");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(sent, QStringList{"one\ntwo"});
    EXPECT_EQ(shown(), "");
}

TEST_F(Composer, ReturnDuringACompositionCommitsItAndDoesNotSend)
{
    show();
    compose("ni");
    // Commits 你 while "hao" stays open, and the draft waits for the whole composition. The first
    // Return then makes it "你hao", and only the next key sends it.
    compose("hao", "你");
    EXPECT_EQ(draft.value(), "");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(draft.value(), "你hao");
    QTest::keyClick(editor, Qt::Key_Enter);
    EXPECT_EQ(sent, QStringList{"你hao"});
}

TEST_F(Composer, ATextFromOutsideWaitsForTheCompositionAndLosesToWhatItCommits)
{
    show();
    compose("ni");
    draft = u"outside"_s;
    EXPECT_EQ(shown(), "");
    // The composition ends without a commit, so the text that was waiting takes its place.
    compose({});
    EXPECT_EQ(shown(), "outside");

    compose("hao");
    draft = u"later"_s;
    ui::settle();
    // This time something is committed: 好 joins the "outside" already in the editor, and "later"
    // is dropped.
    compose({}, "好");
    EXPECT_EQ(draft.value(), "outside好");
}

TEST_F(Composer, PastesFilesBeforeImagesAndImagesOnlyWithoutText)
{
    QList<QUrl> files;
    int images = 0;
    show({.onPasteImage = [&](const QImage &) { ++images; },
        .onPasteFileURLs = [&](const QList<QUrl> &urls) { files += urls; }});
    const QUrl file = QUrl::fromLocalFile("/home/me/resume.pdf");
    const QUrl address("https://example.com/picture.png");
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);

    // The three pastes in turn: a local file wins over image and text, and the web address beside
    // it is left out; an address that is no file gives way to the image; an image that comes with
    // text is ignored, and the markup goes in literally.
    paste({file, address}, image, "path");
    paste({address}, image, {});
    paste({}, image, "<b>words</b>");
    EXPECT_EQ(files, QList{file});
    EXPECT_EQ(images, 1);
    EXPECT_EQ(draft.value(), "<b>words</b>");

    draft = QString();
    // Without a handler for files, the same clipboard pastes its text.
    show();
    paste({file}, image, "path");
    EXPECT_EQ(draft.value(), "path");
}

TEST_F(Composer, TakesNothingWhileDisabled)
{
    draft = u"kept"_s;
    show({.isDisabled = true});
    QTest::keyClicks(editor, "x");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(draft.value(), "kept");
}

TEST_F(Composer, ChineseDoesNotMakeALineTaller)
{
    draft = "Two\nlines";
    // With no minimum height, the size hint shows the true height of the lines.
    show({.minHeight = 0});
    const int height = editor->sizeHint().height();

    editor->selectAll();
    // Replaces both lines, so that two lines of Chinese are measured against two of Latin text.
    compose({}, "两行");
    QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
    compose({}, "文字");
    EXPECT_EQ(editor->sizeHint().height(), height);

    draft = "换成\n别的";
    ASSERT_EQ(shown(), "换成\n别的");
    // Undoing changes the text by another route than typing or the draft, and the line height has
    // to survive that too.
    editor->undo();
    EXPECT_EQ(editor->sizeHint().height(), height);
}

TEST_F(Composer, ThePlaceholderFollowsTheLanguageAndTheWidth)
{
    const ui::ComposerOptions options{.placeholder = text("问问关于这场面试的任何事，按回车发送",
                                          "Ask anything about this interview, then press Return"),
        .minHeight = 60};
    // What a composer made afresh paints at that width in the language of the moment; the caret is left out.
    const auto pictureOf = [&](QWidget &host) {
        ui::settle();
        auto *shown = host.findChild<DesktopIMEComposer *>();
        shown->setCursorWidth(0);
        return host.grab().toImage();
    };
    const auto fresh = [&](int width) {
        const std::unique_ptr<QWidget> other(ui::host(ui::composer(draft, options)));
        other->resize(width, 300);
        other->show();
        return pictureOf(*other);
    };
    const ScopedLanguage restore(u"en"_s);
    DesktopAppearance::install(); // before the first window, so that both windows have the same palette
    show(options);
    const QImage english = pictureOf(*window);
    // Shows that two separate windows paint alike, without which the comparisons below would prove
    // nothing.
    EXPECT_EQ(english, fresh(400));

    interfaceLanguage() = "zh";
    EXPECT_NE(pictureOf(*window), english);
    EXPECT_EQ(pictureOf(*window), fresh(400));
    // At this width the placeholder needs other line breaks, so ones kept from the wider window
    // would show.
    window->resize(180, 300);
    EXPECT_EQ(pictureOf(*window), fresh(180));
    interfaceLanguage() = "en";
    EXPECT_EQ(pictureOf(*window), fresh(180));
    window->resize(400, 300);
    EXPECT_EQ(pictureOf(*window), english);
}

TEST_F(Composer, ThePlaceholderFollowsItsColour)
{
    show({.placeholder = text("按回车发送", "Press Return to send"), .minHeight = 60});
    editor->setCursorWidth(0);
    // The pixels that are plainly red.
    const auto reds = [&] {
        ui::settle();
        const QImage picture = window->grab().toImage();
        int reds = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                // Red must exceed both other channels by more than 150: (255, 0, 0) counts, a pale
                // (255, 120, 120) with 135 does not.
                reds += pixel.red() - std::max(pixel.green(), pixel.blue()) > 150 ? 1 : 0;
            }
        }
        return reds;
    };
    const int before = reds();
    QPalette red = editor->palette();
    red.setColor(QPalette::PlaceholderText, Qt::red);
    editor->setPalette(red);
    // Measured against the count before, so red that was already in the picture does not help.
    EXPECT_GT(reds(), before + 50);
}

TEST_F(Composer, GrowsWithItsTextAndThenScrolls)
{
    show({.minHeight = 30, .maxHeight = 100});
    ASSERT_EVENTUALLY(editor->height() == 30);
    draft = u"1\n2\n3"_s;
    // Three lines still fit under the maximum of 100, so the editor grows and has nothing to
    // scroll. The twenty repeats below exceed it, so the height stops at 100 and the rest scrolls.
    ASSERT_EVENTUALLY(editor->height() > 50 && editor->verticalScrollBar()->maximum() == 0);
    draft = QString("line\n").repeated(20);
    ASSERT_EVENTUALLY(editor->height() == 100 && editor->verticalScrollBar()->maximum() > 0);
    draft = QString();
    ASSERT_EVENTUALLY(editor->height() == 30);
}

} // namespace
