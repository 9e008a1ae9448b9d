#pragma once

#include "Core/Task.h"
#include "Platform/Settings.h"

class QWidget;
class Workspace;

/// The application controller: it gives the workspace its windows.
class DesktopApp {
public:
    explicit DesktopApp(Workspace &workspace);
    ~DesktopApp();

    QWidget &mainWindow() const { return *m_mainWindow; }

    void launch();
    /// Ends a live session, keeping its recording.
    Task<> shutdown();

    /// Brings the main window forward, also when it was closed or minimised.
    void showMain();

private:
    void connectWorkspace();

    Workspace &m_workspace;
    Setting<QString> m_theme{u"quorvanta.theme"_s, u"system"_s};
    Subscription m_appearance;
    std::unique_ptr<QWidget> m_mainWindow;
};
