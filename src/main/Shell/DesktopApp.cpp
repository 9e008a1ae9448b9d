#include "Shell/DesktopApp.h"

#include "Design/DesktopAppearance.h"
#include "Platform/Window/FrameAutosave.h"
#include "Services/Prompt/Feed.h"
#include "Session/Workspace.h"
#include "Shell/Home.h"

#include <QWidget>

namespace {

constexpr QSize defaultWindowSize(1180, 760);
constexpr QSize minimumWindowSize(980, 660);

} // namespace

DesktopApp::DesktopApp(Workspace &workspace)
    : m_workspace(workspace),
      m_appearance(watch([this] { return m_theme.value(); }, &DesktopAppearance::apply)),
      m_mainWindow(ui::host(home(workspace)))
{
    m_mainWindow->setWindowTitle(u"Quorvanta"_s);
    m_mainWindow->setMinimumSize(minimumWindowSize);
    m_mainWindow->resize(defaultWindowSize);
    autosaveFrame(*m_mainWindow, u"QuorvantaMain"_s);
}

DesktopApp::~DesktopApp()
{
    m_workspace.showHome = m_workspace.showPanel = m_workspace.hidePanel = m_workspace.recordingChanged = [] {};
    m_workspace.feed.hide = m_workspace.feed.openApp = [] {};
}

void DesktopApp::launch()
{
    connectWorkspace();
    showMain();
    m_workspace.startObservingSession();
}

Task<> DesktopApp::shutdown()
{
    return m_workspace.prepareToQuit();
}

void DesktopApp::showMain()
{
    m_mainWindow->setWindowState(m_mainWindow->windowState() & ~Qt::WindowMinimized);
    m_mainWindow->show();
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
}

void DesktopApp::connectWorkspace()
{
    m_workspace.showHome = [this] { showMain(); };
    m_workspace.showPanel = [this] { m_workspace.panelVisible = true; };
    m_workspace.hidePanel = [this] { m_workspace.panelVisible = false; };
    m_workspace.feed.hide = m_workspace.hidePanel;
    m_workspace.feed.openApp = m_workspace.showHome;
}
