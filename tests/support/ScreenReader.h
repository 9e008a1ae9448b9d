#pragma once

#include <QDBusConnection>
#include <QProcess>

/// Reads and works other programs on the test desktop as a screen reader does, through their accessibility tree
/// (AT-SPI), so that a test needs no positions. Make it before the program that it is to read.
///
/// Windows go by their title. The actions wait for their target, and throw, listing what is shown, if it never comes.
class ScreenReader {
public:
    ScreenReader();
    ~ScreenReader();

    /// The names of all that the window shows, in reading order; none while it is not on screen.
    QStringList texts(const QString &window) const;
    /// Whether one of them contains `words`.
    bool shows(const QString &window, const QString &words) const;

    /// Presses the button of that name.
    void press(const QString &window, const QString &button) const;
    /// Moves the focus to the field of that name, types on the desktop's keyboard and presses Return.
    void enter(const QString &window, const QString &field, const QString &characters) const;

private:
    QProcess m_busLauncher;
    QDBusConnection m_bus;
};
