#pragma once

#include "Core/Observation.h"
#include "Core/Task.h"
#include "Design/Kit/View.h"
#include "Screens/Prompt/PromptWindow.h"

class GlobalHotKey;
class StatusItem;
class Workspace;

/// The application controller: it gives the workspace its windows, and has the menus, the tray icon and the hot key.
class DesktopApp {
public:
    explicit DesktopApp(Workspace &workspace);
    ~DesktopApp();

    Workspace &workspace() const { return m_workspace; }
    QWidget &mainWindow() const { return *m_mainWindow; }
    QWidget &promptPanel() { return m_prompt.widget(); }
    /// From `launch` to `shutdown`.
    const StatusItem &status();

    void launch();
    /// Ends a live session, keeping its recording.
    Task<> shutdown();

    /// Brings the main window forward, also when it was closed or minimised.
    void showMain();
    void minimize();
    /// Only hides the main window: the application runs on.
    void closeWindow();
    /// Hides the main window and the teleprompter.
    void hide();
    void stop();
    void about();

private:
    ui::View windowContent();
    void connectWorkspace();
    void registerShortcut();
    void finishLaunchSoon();
    void finishLaunch();

    Workspace &m_workspace;
    Subscription m_appearance;
    QProperty<bool> m_showsAbout{false};
    std::unique_ptr<QWidget> m_mainWindow;
    PromptWindow m_prompt;
    /// What makes the tray and the icon once the first frame is out of the way.
    std::unique_ptr<QObject> m_launchFinish;
    Subscription m_sessionKnown;
    std::unique_ptr<StatusItem> m_status;
    std::unique_ptr<GlobalHotKey> m_hotKey;
};
