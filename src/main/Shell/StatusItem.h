#pragma once

#include "Core/Observation.h"

#include <QMenu>
#include <QSystemTrayIcon>

class DesktopApp;
class LiveSession;

/// The tray icon and its menu. It tells whether a live session runs, also while every window is closed.
class StatusItem {
public:
    explicit StatusItem(DesktopApp &controller);

    const QSystemTrayIcon &trayIcon() const { return m_tray; }
    void updateStatus();

private:
    const LiveSession &m_live;
    QMenu m_menu;
    QSystemTrayIcon m_tray;
    Subscription m_languageObserver;
};
