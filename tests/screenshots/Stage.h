#pragma once

#include "Platform/Configuration.h"
#include "support/ApplicationFixture.h"
#include "support/FakeDesktop.h"
#include "support/ScratchFolder.h"

#include <QAbstractScrollArea>
#include <QMenu>
#include <QPointer>

/// A keyring for the application to find when it starts, as on most desktops.
struct StageKeyring {
    MemorySecretStore keyring;
};

/// The whole application with the sample data, the steps that scenes are made of, and the camera.
class Stage : private StageKeyring, public ApplicationFixture {
public:
    Stage(const QString &language, bool signedIn);

    /// The window that is driven and photographed: the main one, until the stage turns to another.
    WindowDriver &front() { return m_otherWindow ? *m_otherWindow : window; }
    void turnToTeleprompter();
    /// Photographs the main window again, with the teleprompter where it stands over it.
    void turnBackUnderTeleprompter();
    /// Shows, in a window of its own, a view that no screen leads to.
    void turnTo(const ui::View &view);

    /// Clicks, and keeps what was clicked in sight at each size that is photographed.
    void click(const QString &words, int index = 0);
    void escape() { front().press(Qt::Key_Escape); }
    /// Escapes from what is open and opens the next thing.
    void clickInstead(const QString &words, int index = 0);
    void submit(const QString &field, const QString &content);
    void showTooltip(const QString &words);
    /// Opens the tray icon's menu at the top right corner of the window, as under a panel at the top of the screen.
    void openTrayMenu();
    void waitFor(const QString &words);

    /// Keeps the reply to the next such request back, as `held`.
    void hold(const std::string &route);
    void refuse(const std::string &route);
    /// Has the application trust no authority but the system's, which refuses the stand-in's certificate.
    void distrustService();
    /// Lets `held` go, and refuses nothing any more.
    void recover();

    /// Has the interviewer ask, and waits for the hint.
    void hearQuestion(const QString &question);
    void openUpload(const QString &extension);
    void openFile(const QString &path);
    /// Drops a few files on the chat.
    void attachFiles();
    /// Holds a file over the middle of the window, without letting go.
    void dragFileIn();
    void dragFileOut();
    /// Shows the end of the text of the Text tab's view, at each size.
    void showEndOfText();

    /// Saves `<stem>-<theme>-<width>.png` in both themes and sizes, with the popups that are open.
    void photograph(const QString &stem);

    std::optional<standin::HeldReply> held;
    ScratchFolder files;

private:
    QImage settledPicture();
    /// At the top right corner of the window, whichever size it has.
    QPoint trayMenuPlace();

    std::optional<Configuration> m_trusting;
    FakeLauncher m_launcher;
    std::optional<WindowDriver> m_otherWindow;
    /// The teleprompter sizes itself; a window of a view takes the sizes of the main one.
    bool m_otherIsSized = false;
    QWidget *m_above = nullptr;
    /// The scenes are played in the larger window, whose scroll offsets would leave it out of the smaller one.
    QPointer<QWidget> m_clicked;
    QPointer<QMenu> m_trayMenu;
    QPointer<QAbstractScrollArea> m_atEnd;
};
