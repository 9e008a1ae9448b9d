/*
 * Tests the program against a real desktop session: its window manager, keyboard, session bus and
 * file permissions. Most tests start it as a separate process through `RunningProgram`, while the
 * hot key tests also hold an `ApplicationFixture` in the test's own process, to read its state
 * directly. Keys go in through `xdotool`, and as their effects arrive later and from other
 * processes, they are waited for. The service, and the tray where there is one, are made before
 * the program that needs them.
 */
#include "support/ApplicationFixture.h"
#include "support/RunningProgram.h"
#include "support/Testing.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDirIterator>

#include <gmock/gmock.h>

namespace {

// Drops the first line of the output, which names the window's id. What is left, position and
// size, can be compared between the windows of two runs.
QString geometryOf(const QString &window)
{
    return xdotool({"getwindowgeometry", window}).section(u'\n', 1);
}

/// Once the window has the keyboard and the window manager knows it: the program may take the focus a moment before the
/// window manager makes the window active, and until then the window manager's own keys, such as Alt+F4, act on none.
void pressIn(const QString &window, const QString &keys)
{
    // The ids are compared as text, so `window` has to be written as `xdotool` prints it.
    ASSERT_EVENTUALLY(xdotool({"getwindowfocus"}) == window && xdotool({"getactivewindow"}) == window);
    xdotool({"key", keys});
}

/// The desktop's side of the tray protocol, for one icon.
class Tray final : public QDBusVirtualObject {
public:
    // The object is registered before the service name, so whoever sees the name appear finds the
    // object ready to answer. The tray has to exist before the program starts, so that the program
    // finds a watcher.
    Tray()
    {
        QDBusConnection::sessionBus().registerVirtualObject("/StatusNotifierWatcher", this);
        QDBusConnection::sessionBus().registerService("org.kde.StatusNotifierWatcher");
    }

    bool hasIcon() const { return m_hasIcon; }

    // Takes the object path, the method and its typed arguments in the order `dbus-send` expects.
    // It is of use only once `hasIcon()` is true, for `m_owner` is empty until then.
    QByteArray call(const QStringList &pathMethodAndArguments) const
    {
        return outputOf(
            "dbus-send", QStringList{"--session", "--print-reply", "--dest=" + m_owner} + pathMethodAndArguments);
    }

private:
    QString introspect(const QString &) const override
    {
        return R"(<interface name="org.kde.StatusNotifierWatcher">
            <property name="IsStatusNotifierHostRegistered" type="b" access="read"/></interface>)";
    }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &bus) override
    {
        // The one property declared above is a boolean, so each `Get` is answered with true. The
        // properties interface returns a variant, hence the `QDBusVariant` inside the `QVariant`.
        if (message.member() == u"Get")
            return bus.send(message.createReply(QVariant::fromValue(QDBusVariant(true))));
        // False tells Qt that the message was not handled, and the caller gets an error. This also
        // turns away a second icon, so `m_owner` stays that of the first.
        if (message.member() != u"RegisterStatusNotifierItem" || m_hasIcon)
            return false;
        // The sender's name on the bus, stored before the flag goes up. As the flag is atomic, a
        // thread that reads it as true also sees the finished `m_owner`.
        m_owner = message.service();
        m_hasIcon = true;
        return bus.send(message.createReply());
    }

    QString m_owner;
    std::atomic<bool> m_hasIcon = false;
};

TEST(ShellOnDesktop, TheTrayGetsTheMenuAndAClickOpensTheWindow)
{
    Tray tray;
    const StandinFixture service;
    const RunningProgram program(service);
    ASSERT_EVENTUALLY(tray.hasIcon());
    pressIn(program.awaitMainWindow(), "ctrl+w");
    // The old window must be gone, or the last wait of the test would find it and pass without the
    // click having done anything.
    ASSERT_EVENTUALLY(program.mainWindow().isEmpty());

    // Asks for the whole menu: from entry 0, the root, to depth -1, which means no limit, with
    // only the labels.
    EXPECT_TRUE(tray.call({"/MenuBar", "com.canonical.dbusmenu.GetLayout", "int32:0", "int32:-1", "array:string:label"})
            .contains("Open Quorvanta"));
    tray.call({"/StatusNotifierItem", "org.kde.StatusNotifierItem.Activate", "int32:0", "int32:0"});
    program.awaitMainWindow();
}

TEST(ShellOnDesktop, TheHotKeyWorksFromElsewhereWhateverTheLockKeys)
{
    ApplicationFixture application;
    Workspace &app = application.app;
    EXPECT_EQ(app.shortcut.value(), "Ctrl+Alt+G");
    // With the window closed, the key can only arrive as a desktop-wide one.
    application.controller.closeWindow();

    // The lock keys toggle. Starting with both off, the rounds run with no lock, with Caps Lock,
    // with Caps Lock and Num Lock, and with Num Lock alone.
    for (const QString lock : {"Shift_L", "Caps_Lock", "Num_Lock", "Caps_Lock"}) {
        // Each press turns the panel's visibility around, so the state before it is what to
        // compare with.
        const bool wasVisible = app.panelVisible;
        xdotool({"key", lock, "ctrl+alt+g"});
        ASSERT_EVENTUALLY(app.panelVisible != wasVisible) << qPrintable(lock);
    }
}

TEST(ShellOnDesktop, ARefusedHotKeyFallsBackToTheWindowMenu)
{
    const StandinFixture othersService;
    const RunningProgram other(othersService);
    // The other program has to be up first, so that it already holds the usual hot key when the
    // second application asks for it.
    other.awaitMainWindow();

    ApplicationFixture application;
    EXPECT_EQ(application.app.shortcut.value(), "Ctrl+2");
    ASSERT_EVENTUALLY(application.controller.mainWindow().isActiveWindow());
    // These share a key, and Shift turns it into "@".
    xdotool({"key", "ctrl+shift+2"});
    ASSERT_EVENTUALLY(application.app.section.value() == WorkspaceSection::jobs);
    // Means something only after the section has changed: by then the key press has been dealt
    // with, and it did not count as Ctrl+2.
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
        // Only once the window is gone does the next `awaitMainWindow` prove that the second
        // launch brought it back.
        ASSERT_EVENTUALLY(program.mainWindow().isEmpty());

        QProcess second;
        program.launch(second);
        // The second process hands over to the first and ends by itself with code 0; the first
        // goes on through all four rounds.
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
    // `--sync` makes `xdotool` wait until the window has really changed. The frame is then read
    // back, as the window manager may not place it exactly as asked.
    xdotool({"windowsize", "--sync", window, "1000", "700", "windowmove", "--sync", window, "60", "40"});
    const QString frame = geometryOf(window);
    ASSERT_THAT(frame.toStdString(), testing::HasSubstr("1000x700"));
    // Once it has acted on a key, it has seen the move that came before.
    pressIn(window, "ctrl+w");
    ASSERT_EVENTUALLY(program.mainWindow().isEmpty());
    EXPECT_EQ(program.terminate(), 0);

    // Sets the count back to zero, so that the request awaited below can only come from the second
    // run, which has to be signed in without help.
    service.forgetRequests();
    program.launch(program.process);
    ASSERT_EVENTUALLY(geometryOf(program.awaitMainWindow()) == frame) << qPrintable(frame);
    ASSERT_EVENTUALLY(service.requestCount("GET /api/chat/conversations") > 0);
}

/// The entries under the program's own folders that others on the machine may read, write or enter.
QStringList sharedPlacesIn(const QString &root)
{
    QStringList shared;
    for (const QString &folder : {u"config"_s, u"data"_s, u"cache"_s}) {
        const QString own = root + u'/' + folder + u"/Quorvanta"_s;
        // The iterator does not return the folder it starts from, so that one goes in by hand.
        QStringList places{own};
        // Hidden and System bring in dot files and, on Unix, sockets and the like, which would
        // otherwise be skipped.
        QDirIterator each(
            own, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (each.hasNext())
            places.append(each.next());
        for (const QString &place : places) {
            // Qt keeps four bits for each class of user, and 0x0077 covers group and others. A
            // file of mode 0640 has ReadGroup, 0x0040, and is listed; one of mode 0600 is not. An
            // entry that has vanished since the listing is passed over.
            if (QFileInfo::exists(place) && (QFile::permissions(place) & 0x0077) != 0)
                shared.append(place.sliced(root.size()));
        }
    }
    return shared;
}

TEST(ShellOnDesktop, ItsFoldersAndFilesAreTheUsersAloneEvenWhereAnEarlierStartLeftThemOpen)
{
    const StandinFixture service;
    RunningProgram program(service, false, RunningProgram::Places::xdgFolders);
    program.awaitMainWindow();
    const QString data = program.profile() + u"/data/Quorvanta"_s;
    // Without the folders the list of shared places would be empty for want of anything to check.
    ASSERT_TRUE(QFileInfo(data).isDir() && QFileInfo::exists(program.profile() + u"/cache/Quorvanta"_s));
    EXPECT_THAT(sharedPlacesIn(program.profile()), testing::IsEmpty());
    EXPECT_EQ(program.terminate(), 0);

    // Mode 0755, and 0604 for the lock file below. The first run has ended by now, so it is the
    // second start that has to close them again.
    const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::ExeOther;
    // As earlier versions left them.
    for (const QString &folder : {data, program.profile() + u"/cache/Quorvanta"_s})
        ASSERT_TRUE(QFile::setPermissions(folder, everyone));
    ASSERT_TRUE(
        QFile::setPermissions(data + u"/instance.lock"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    program.launch(program.process);
    program.awaitMainWindow();
    EXPECT_THAT(sharedPlacesIn(program.profile()), testing::IsEmpty());
    EXPECT_EQ(program.terminate(), 0);
}

TEST(ShellOnDesktop, AKilledProcessDoesNotKeepTheNextFromStarting)
{
    const StandinFixture service;
    RunningProgram program(service, false);
    program.awaitMainWindow();
    // A kill leaves the program no chance to tidy up, so whatever marks it as running stays
    // behind. The wait is needed because a `QProcess` cannot be started again while it still runs.
    program.process.kill();
    program.process.waitForFinished();
    program.launch(program.process);
    program.awaitMainWindow();
    EXPECT_EQ(program.terminate(), 0);
}

} // namespace
