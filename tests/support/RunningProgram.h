#pragma once

#include "support/StandinFixture.h"

#include <QProcess>
#include <QTemporaryDir>

/// The built program as a process of its own on the test desktop, in a fresh profile and speaking to `service`.
class RunningProgram {
public:
    /// Where it keeps its folders: in a separate profile, or where the XDG variables say, as in a desktop session.
    /// Either way they are under `profile()`; the XDG ones in "config", "data" and "cache".
    enum class Places { separateProfile, xdgFolders };

    /// Launches it. Signed in, it finds the session of `service.account` where an earlier version would have left it.
    explicit RunningProgram(
        const StandinFixture &service, bool signedIn = true, Places places = Places::separateProfile);
    ~RunningProgram();

    QProcess process;

    QString profile() const { return m_profile.path(); }
    /// Starts the program on this profile: `launch(process)` after it has ended, or a second one beside it.
    void launch(QProcess &program) const;
    /// Sends SIGTERM and gives the exit status, or -1 if it crashed or did not end.
    int terminate();

    /// The X identifier of the main window; empty while that is not on screen.
    QString mainWindow() const;
    /// Waits until the main window is on screen.
    QString awaitMainWindow() const;

private:
    QTemporaryDir m_profile;
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
};

/// Drives the test desktop: `xdotool({"key", "ctrl+n"})`. Gives what it prints, which is nothing if it fails.
QString xdotool(const QStringList &arguments);
