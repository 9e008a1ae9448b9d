/*
 * Runs the teleprompter's window in this process, with a feed that the tests fill and a clock that
 * they advance, so that delays are checked to the millisecond. The pointer decides whether the
 * toolbar shows: enter and leave move it and wait for the outcome. Settings outlive a window, and
 * restart uses this to build a second one as a new start of the program would.
 */
#include "Screens/Prompt/PromptWindow.h"

#include "Platform/Clipboard.h"
#include "Platform/Settings.h"
#include "Services/Prompt/Feed.h"
#include "support/FakeDesktop.h"
#include "support/StandinFixture.h"
#include "support/TestClock.h"
#include "support/Views.h"

#include <QScreen>
#include <QScrollBar>

namespace {

// What the toolbar adds to the window's height.
constexpr int toolbarRoom = 48;
// A place on the screen away from the panel, for a pointer that should not hold the toolbar open.
constexpr QPoint beside(1, 1);

QString lines(int count)
{
    return u"A line of the answer.\n"_s.repeated(count).trimmed();
}

struct PromptWindowTest : testing::Test {
    TestClock clock;
    Feed feed;
    std::optional<PromptWindow> window;
    std::optional<WindowDriver> panel;

    PromptWindowTest() { restart(); }

    // The driver goes before the window whose widget it holds. Writing the settings out and
    // reading them in again shows what was really stored, and the pointer is moved away before the
    // new window can appear under it.
    void restart()
    {
        panel.reset();
        window.reset();
        settings().flush();
        settings().reload();
        QCursor::setPos(beside);
        window.emplace(feed).show();
        panel.emplace(window->widget());
    }

    QRect frame() { return window->widget().geometry(); }
    QRect screen() { return window->widget().screen()->availableGeometry(); }
    bool showsToolbar() { return panel->find("Hide Teleprompter") != nullptr; }
    // The scroll bar's parent is the area that holds the text, so its top in screen coordinates is
    // where the text starts.
    int textTop() { return window->widget().findChild<QScrollBar *>()->parentWidget()->mapToGlobal(QPoint()).y(); }

    // Events are handled before the clock moves, so that changes just made have started their
    // timers, and again after, so that the timers now due take effect.
    void pass(Duration time)
    {
        processPendingEvents();
        clock.advance(time);
        processPendingEvents();
    }

    void enter()
    {
        QCursor::setPos(frame().center());
        ASSERT_EVENTUALLY(showsToolbar());
    }

    void leave()
    {
        QCursor::setPos(beside);
        // Time is passed in each round, as the toolbar goes by the test's clock and would
        // otherwise stay for good.
        ASSERT_TRUE(waitUntil([this] {
            pass(500ms);
            return !showsToolbar();
        }));
    }
};

TEST_F(PromptWindowTest, EverySourceCanBeLeftForAnother)
{
    StandinFixture service;
    FakeLauncher links;
    int mainOpened = 0;
    feed.openApp = [&] { ++mainOpened; };
    EXPECT_TRUE(panel->shows("No live question yet"));
    panel->click("Open Web");
    EXPECT_EQ(links.opened.value(0), service.baseURL().resolved(QUrl("/interview/live")));

    feed.present("Why us?", "Because");
    panel->click("Main");
    EXPECT_EQ(mainOpened, 1);
    panel->click("Stop");

    copyToClipboard("My <b>script</b>");
    panel->click("Paste Code");
    // The clipboard holds a script and no code, so pairing is refused with a hint.
    EXPECT_TRUE(panel->shows("Copy pairing code first"));
    panel->click("Paste Script");
    // The tags are shown as typed: a script is plain text.
    EXPECT_TRUE(panel->shows("My <b>script</b>") && panel->shows("Local Script") && panel->shows("Main"));
    panel->click("Stop");

    copyToClipboard(QString::fromStdString(service.newPairingCode()));
    panel->click("Paste Code");
    ASSERT_EVENTUALLY(panel->shows("Waiting for the interviewer."));
    EXPECT_FALSE(panel->find("Main"));
    service.sendHint("Why now?", "It is time");
    ASSERT_EVENTUALLY(panel->shows("Why now?\nIt is time"));

    // The news of a lost pairing brings the toolbar back, and keeps it.
    leave();
    service.dropSocket();
    ASSERT_EVENTUALLY(panel->shows("Reconnect required"));
    // Far more than the half second after which an idle toolbar goes.
    pass(1min);
    EXPECT_TRUE(panel->find("Paste Code"));
}

TEST_F(PromptWindowTest, TheTextStaysPutAsTheToolbarComesAndGoes)
{
    for (const bool autoHeight : {true, false}) {
        settings().set("autoHeight", autoHeight);
        feed.present("Why us?", lines(7));
        enter();
        // The time after which a changed text resizes the window.
        pass(85ms);
        const QRect expanded = frame();
        const int top = textTop();

        leave();
        // The top edge comes down by the toolbar's height and the bottom edge stays, so the text
        // need not move.
        EXPECT_EQ(frame(), expanded.adjusted(0, toolbarRoom, 0, 0));
        EXPECT_EQ(textTop(), top);
        enter();
        EXPECT_EQ(frame(), expanded);
        EXPECT_EQ(textTop(), top);
    }
}

TEST_F(PromptWindowTest, TheToolbarWaitsHalfASecondUnlessClickedOrPinned)
{
    feed.present("Why us?", "Because");
    pass(499ms);
    EXPECT_TRUE(showsToolbar());
    pass(1ms);
    EXPECT_FALSE(showsToolbar());

    panel->click("Show Toolbar");
    panel->click("Pin Toolbar");
    // The pin is a setting, so the new window must keep its toolbar for a whole minute with the
    // pointer elsewhere.
    restart();
    pass(1min);
    panel->click("Unpin Toolbar");
    leave();
}

TEST_F(PromptWindowTest, GrowsDownwardWithinTheScreenAndComesBack)
{
    settings().set("toolbarPinned", true);
    const QRect empty = frame();
    // A height of 220 for the panel and 48 for the pinned toolbar.
    EXPECT_EQ(empty.size(), QSize(720, 268));

    feed.present({}, lines(7));
    pass(60ms);
    // A change during the wait starts it anew. The text came at 0 ms and changes at 60 ms, so the
    // window still has its old frame at 144 ms and grows at 145 ms.
    feed.answer = lines(8);
    pass(84ms);
    EXPECT_EQ(frame(), empty);
    pass(1ms);
    EXPECT_GT(frame().height(), empty.height());
    EXPECT_EQ(frame().topLeft(), empty.topLeft());
    EXPECT_FALSE(window->widget().findChild<QScrollBar *>()->isVisible());

    feed.answer = lines(80);
    pass(85ms);
    // Too long for the room below, the window also grows upward until it fills the screen's
    // height.
    EXPECT_EQ(frame(), QRect(empty.x(), screen().y(), empty.width(), screen().height()));
    feed.present({}, "Short");
    pass(85ms);
    // The place from before the growth is remembered, not just the size.
    EXPECT_EQ(frame(), empty);

    // Leaves most of the 720 wide window beyond the right edge; the next fitting brings it back
    // in, at the same height on the screen.
    window->widget().move(screen().right() - 100, 90);
    feed.answer = lines(2);
    pass(85ms);
    EXPECT_EQ(frame().topRight(), QPoint(screen().right(), 90));
}

TEST_F(PromptWindowTest, KeepsItsPlaceInAGrowingAnswerOnly)
{
    feed.present("Why us?", lines(80));
    pass(1s);
    QScrollBar *bar = window->widget().findChild<QScrollBar *>();
    bar->setValue(400);
    feed.answer = lines(90);
    pass(1s);
    EXPECT_EQ(bar->value(), 400);
    // Presenting starts a new answer even when the words are the same, so reading begins at the
    // top.
    feed.present("Why us?", lines(90));
    pass(1s);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(PromptWindowTest, LooksAndFrameSurviveARestart)
{
    // One step is 2 points and the limit is 60: 59 goes to 60, where the button is disabled, and a
    // step back gives 58.
    settings().set("pointSize", 59);
    feed.present({}, "Because");
    panel->click("Larger Text");
    EXPECT_FALSE(panel->isEnabled("Larger Text"));
    panel->click("Smaller Text");
    panel->click("Auto-height on; click to fix");

    panel->click("Text Color & Opacity");
    panel->click("Light Text");
    panel->click("Custom Color");
    panel->fill("Hex color", "88f5d5");
    EXPECT_TRUE(panel->isSelected("#88F5D5"));
    panel->get("Background Opacity").setFocus();
    panel->press(Qt::Key_End);
    EXPECT_TRUE(panel->shows("90%"));
    panel->press(Qt::Key_Escape);

    window->widget().resize(700, 400);
    leave();
    // Taken without the toolbar, as the restarted window is compared after its toolbar has gone
    // too.
    const QRect left = frame();
    restart();
    EXPECT_TRUE(panel->find("58") && panel->find("Fit to content"));
    leave();
    EXPECT_EQ(frame(), left);

    const QImage picture = window->widget().grab().toImage();
    const auto *pixels = reinterpret_cast<const QRgb *>(picture.constBits());
    // Counts pixels of the chosen ink at full opacity, so the background's 90% must not thin the
    // letters.
    EXPECT_GT(std::count(pixels, pixels + picture.sizeInBytes() / sizeof(QRgb), 0xFF88F5D5), 500);
    // 90% of 255 is 229.5, rounded to 230.
    EXPECT_EQ(picture.pixelColor(350, 300), QColor(0, 0, 0, 230));
    // The corner is rounded off, so nothing is painted there.
    EXPECT_EQ(picture.pixelColor(1, 1).alpha(), 0);
}

} // namespace
