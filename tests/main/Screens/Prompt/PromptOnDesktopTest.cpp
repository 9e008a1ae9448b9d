#include "support/RunningProgram.h"
#include "support/Testing.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

const QColor meetingColor(40, 160, 90);

/// The built program's teleprompter, over a full-screen window of this process.
struct PromptOnDesktop : testing::Test {
    // Declared before the program, which is given it, and so destroyed after it.
    StandinFixture service;
    RunningProgram program{service};
    QWidget meeting;

    void SetUp() override
    {
        program.awaitMainWindow();
        // Until it has taken up its session, the hot key leads to the sign-in screen.
        ASSERT_EVENTUALLY(service.requestCount("/api/chat/conversations") > 0);
        meeting.setPalette(QPalette(meetingColor, meetingColor));
        meeting.showFullScreen();
        ASSERT_EVENTUALLY(meeting.isActiveWindow());
        // Parks the pointer in the corner, since the panel shows its toolbar when the pointer is
        // over it.
        movePointer({1, 1});
        xdotool({"key", "ctrl+alt+g"});
        // The height without the toolbar; with it, the panel is 268 high.
        ASSERT_EVENTUALLY(frame().height() == 220);
    }

    static QString panel()
    {
        return xdotool({"search", "--onlyvisible", "--name", "Quorvanta Teleprompter"}).trimmed();
    }

    static QRect frame()
    {
        const QStringList facts = xdotool({"getwindowgeometry", "--shell", panel()}).split(u'\n');
        const auto number = [&](int line) { return facts.value(line).section(u'=', 1).toInt(); };
        return {number(1), number(2), number(3), number(4)};
    }

    static void movePointer(QPoint to) { xdotool({"mousemove", QString::number(to.x()), QString::number(to.y())}); }

    static void drag(QPoint from, QPoint distance)
    {
        movePointer(from);
        xdotool({"mousedown", "1"});
        movePointer(from + distance);
        xdotool({"mouseup", "1"});
    }

    static QImage pictureOf(QRect area) { return QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(area); }

    /// Whether black letters can be seen where the panel is.
    static bool isInSight()
    {
        const QImage picture = pictureOf(frame());
        const auto *pixels = reinterpret_cast<const QRgb *>(picture.constBits());
        const qsizetype count = picture.sizeInBytes() / qsizetype(sizeof(QRgb));
        // The mask drops the alpha, which says nothing in a screenshot. In a panel of 720 by 220,
        // which is 158400 pixels, between 501 and 39599 black ones pass: enough for letters, too
        // few for a dark surface.
        const auto black = std::count_if(pixels, pixels + count, [](QRgb pixel) { return (pixel & RGB_MASK) == 0; });
        return black > 500 && black < count / 4;
    }
};

TEST_F(PromptOnDesktop, FloatsOverAFullScreenMeetingOnEveryDesktopWithoutTakingItsFocus)
{
    ASSERT_EVENTUALLY(isInSight());
    // A spot low in the panel that no letter covers, so the meeting's own color must come through.
    EXPECT_EQ(pictureOf(frame()).pixelColor(360, 180), meetingColor);
    EXPECT_EQ(xdotool({"getwindowfocus"}).toULong(), meeting.winId());

    // Desktops count from 0, so this is the second one. The meeting stays behind on the first, and
    // its color goes while the letters remain.
    xdotool({"set_desktop", "1"});
    ASSERT_EVENTUALLY(pictureOf(frame()).pixelColor(360, 180) != meetingColor && isInSight());
    xdotool({"set_desktop", "0"});
    ASSERT_EVENTUALLY(meeting.isActiveWindow());

    xdotool({"key", "ctrl+alt+g"});
    ASSERT_EVENTUALLY(panel().isEmpty());
}

TEST_F(PromptOnDesktop, DragsResizesAndGivesTheKeyboardBack)
{
    movePointer(frame().center());
    ASSERT_EVENTUALLY(frame().height() == 268);
    QRect expected = frame().translated(-120, -90);
    drag(frame().center(), {-120, -90});
    ASSERT_EVENTUALLY(frame() == expected);
    ASSERT_EVENTUALLY(!meeting.isActiveWindow());

    // Auto-height takes back the height, and leaves the width.
    drag(expected.bottomRight() - QPoint(3, 3), {200, 150});
    // The drag adds 200 to the width of 720.
    expected.setWidth(920);
    ASSERT_EVENTUALLY(frame().width() == 920 && frame().height() <= 268);
    movePointer(expected.center());
    ASSERT_EVENTUALLY(frame() == expected);

    drag({expected.left() + 3, expected.center().y()}, {400, 0});
    // The edge follows for 240 of the 400 dragged and stops there, which leaves a width of 680.
    expected.setLeft(expected.left() + 240);
    ASSERT_EVENTUALLY(frame() == expected);

    // The toolbar cannot be pushed off the top of the screen.
    drag(expected.center(), {0, 5 - expected.center().y()});
    // The drag ends with the pointer at y = 5, which would put the top of a panel 268 high at
    // about -129.
    expected.moveTop(0);
    ASSERT_EVENTUALLY(frame() == expected);

    xdotool({"key", "ctrl+alt+g"});
    ASSERT_EVENTUALLY(meeting.isActiveWindow());
}

} // namespace
