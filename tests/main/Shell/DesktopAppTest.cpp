#include "support/ApplicationFixture.h"
#include "support/RunningProgram.h"
#include "support/Testing.h"

#include <gmock/gmock.h>

namespace {

QString geometryOf(const QString &window)
{
    return xdotool({"getwindowgeometry", window}).section(u'\n', 1);
}

void pressIn(const QString &window, const QString &keys)
{
    ASSERT_EVENTUALLY(xdotool({"getwindowfocus"}) == window);
    xdotool({"key", keys});
}

TEST(ShellOnDesktop, TheHotKeyWorksFromElsewhereWhateverTheLockKeys)
{
    ApplicationFixture application;
    Workspace &app = application.app;
    EXPECT_EQ(app.shortcut.value(), "Ctrl+Alt+G");
    application.controller.closeWindow();

    for (const QString lock : {"Shift_L", "Caps_Lock", "Num_Lock", "Caps_Lock"}) {
        const bool wasVisible = app.panelVisible;
        xdotool({"key", lock, "ctrl+alt+g"});
        ASSERT_EVENTUALLY(app.panelVisible != wasVisible) << qPrintable(lock);
    }
}

TEST(ShellOnDesktop, ARefusedHotKeyFallsBackToTheWindowMenu)
{
    const StandinFixture othersService;
    const RunningProgram other(othersService);
    other.awaitMainWindow();

    ApplicationFixture application;
    EXPECT_EQ(application.app.shortcut.value(), "Ctrl+2");
    ASSERT_EVENTUALLY(application.controller.mainWindow().isActiveWindow());
    // These share a key, and Shift turns it into "@".
    xdotool({"key", "ctrl+shift+2"});
    ASSERT_EVENTUALLY(application.app.section.value() == WorkspaceSection::jobs);
    EXPECT_FALSE(application.app.panelVisible);
    xdotool({"key", "ctrl+2"});
    ASSERT_EVENTUALLY(application.app.panelVisible);
}

TEST(ShellOnDesktop, LaunchingAgainBringsBackAClosedOrMinimisedWindow)
{
    const StandinFixture service;
    RunningProgram program(service);
    for (const QString keys : {"alt+F4", "ctrl+w", "ctrl+m", "ctrl+h"}) {
        SCOPED_TRACE(qPrintable(keys));
        pressIn(program.awaitMainWindow(), keys);
        ASSERT_EVENTUALLY(program.mainWindow().isEmpty());

        QProcess second;
        program.launch(second);
        ASSERT_EVENTUALLY(second.state() == QProcess::NotRunning);
        EXPECT_EQ(second.exitCode(), 0);
    }
    pressIn(program.awaitMainWindow(), "ctrl+q");
    ASSERT_EVENTUALLY(program.process.state() == QProcess::NotRunning);
    EXPECT_EQ(program.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process.exitCode(), 0);
}

TEST(ShellOnDesktop, TheFrameAndTheSessionOutlastATermination)
{
    StandinFixture service;
    RunningProgram program(service);
    const QString window = program.awaitMainWindow();
    ASSERT_EVENTUALLY(service.requestCount("GET /api/chat/conversations") > 0);
    xdotool({"windowsize", "--sync", window, "1000", "700", "windowmove", "--sync", window, "60", "40"});
    const QString frame = geometryOf(window);
    ASSERT_THAT(frame.toStdString(), testing::HasSubstr("1000x700"));
    // Once it has acted on a key, it has seen the move that came before.
    pressIn(window, "ctrl+w");
    ASSERT_EVENTUALLY(program.mainWindow().isEmpty());
    EXPECT_EQ(program.terminate(), 0);

    service.forgetRequests();
    program.launch(program.process);
    ASSERT_EVENTUALLY(geometryOf(program.awaitMainWindow()) == frame) << qPrintable(frame);
    ASSERT_EVENTUALLY(service.requestCount("GET /api/chat/conversations") > 0);
}

TEST(ShellOnDesktop, AKilledProcessDoesNotKeepTheNextFromStarting)
{
    const StandinFixture service;
    RunningProgram program(service, false);
    program.awaitMainWindow();
    program.process.kill();
    program.process.waitForFinished();
    program.launch(program.process);
    program.awaitMainWindow();
    EXPECT_EQ(program.terminate(), 0);
}

} // namespace
