#include "Shell/DesktopApp.h"

#include "Design/DesktopAppearance.h"
#include "Design/Icons/Brand.h"
#include "Design/Kit.h"
#include "Platform/SystemPreferences.h"
#include "Platform/Window/Activation.h"
#include "Platform/Window/FrameAutosave.h"
#include "Platform/Window/GlobalHotKey.h"
#include "Services/Prompt/Feed.h"
#include "Session/Workspace.h"
#include "Shell/About.h"
#include "Shell/Home.h"
#include "Shell/Menus.h"
#include "Shell/StatusItem.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

constexpr QSize defaultWindowSize(1180, 760);
constexpr QSize minimumWindowSize(980, 660);
constexpr QKeyCombination teleprompterHotKey = Qt::CTRL | Qt::ALT | Qt::Key_G;
/// How long after the session is known the tray and the icon are made: the first frame that shows the workspace or the
/// sign-in is built, laid out and painted meanwhile, on turns of the event loop that this must not come between.
constexpr std::chrono::milliseconds launchFinishedAfterSession(250);
/// When they are made at the latest, should the session be slow to be known.
constexpr std::chrono::seconds launchFinishedAtLatest(1);

} // namespace

DesktopApp::DesktopApp(Workspace &workspace)
    : m_workspace(workspace),
      m_appearance(watch([] { return DesktopAppearance::setting().value(); }, &DesktopAppearance::apply)),
      m_mainWindow(ui::host(windowContent())),
      m_prompt(workspace.feed, m_mainWindow.get())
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
    // First, so that the keyring answers while the window comes up. The program has asked already, before it built
    // the window.
    m_workspace.startObservingSession();
    registerShortcut();
    showMain();
    finishLaunchSoon();
}

const StatusItem &DesktopApp::status()
{
    finishLaunch();
    return *m_status;
}

/// The icon, the tray and its menu take some milliseconds, which the first frame that shows the workspace or the
/// sign-in would otherwise wait for: the keyring answers while the window is being shown.
void DesktopApp::finishLaunchSoon()
{
    m_launchFinish = std::make_unique<QObject>();
    const auto finishSoon = [this] {
        if (!m_workspace.booting.value())
            QTimer::singleShot(launchFinishedAfterSession, m_launchFinish.get(), [this] { finishLaunch(); });
    };
    m_sessionKnown = observe(m_workspace.booting, finishSoon);
    finishSoon();
    QTimer::singleShot(launchFinishedAtLatest, m_launchFinish.get(), [this] { finishLaunch(); });
}

void DesktopApp::finishLaunch()
{
    m_sessionKnown = {};
    if (m_status)
        return;
    QApplication::setWindowIcon(applicationIcon());
    m_status = std::make_unique<StatusItem>(*this);
}

Task<> DesktopApp::shutdown()
{
    m_hotKey.reset();
    m_launchFinish.reset();
    m_status.reset();
    hide();
    return m_workspace.prepareToQuit();
}

void DesktopApp::showMain()
{
    bringForward(*m_mainWindow);
}

void DesktopApp::minimize()
{
    m_mainWindow->showMinimized();
}

void DesktopApp::closeWindow()
{
    m_mainWindow->hide();
}

void DesktopApp::hide()
{
    m_workspace.hidePanel();
    closeWindow();
}

void DesktopApp::stop()
{
    m_workspace.stop(true);
    showMain();
}

void DesktopApp::about()
{
    m_showsAbout = true;
}

ui::View DesktopApp::windowContent()
{
    const ui::View menuBar = ui::embed([this](ui::Element &) { return makeMenuBar(*this); });
    return ui::column({menuBar.fixedHeight(), home(m_workspace)}).sheet(m_showsAbout, aboutPanel([this] {
        m_showsAbout = false;
    }));
}

void DesktopApp::registerShortcut()
{
    m_hotKey = std::make_unique<GlobalHotKey>(teleprompterHotKey, [this] { m_workspace.togglePanel(); });
    m_workspace.shortcut = shortcutText(m_hotKey->isRegistered() ? teleprompterHotKey : teleprompterMenuKeys);
}

void DesktopApp::connectWorkspace()
{
    m_workspace.showHome = [this] { showMain(); };
    m_workspace.showPanel = [this] {
        m_prompt.show();
        m_workspace.panelVisible = true;
    };
    m_workspace.hidePanel = [this] {
        m_prompt.hide();
        m_workspace.panelVisible = false;
    };
    m_workspace.recordingChanged = [this] {
        if (m_status)
            m_status->updateStatus();
    };
    m_workspace.feed.hide = m_workspace.hidePanel;
    m_workspace.feed.openApp = m_workspace.showHome;
}
