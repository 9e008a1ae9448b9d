#include "Shell/StatusItem.h"

#include "Design/Icons/Glyphs.h"
#include "Design/Theme.h"
#include "Session/Workspace.h"
#include "Shell/DesktopApp.h"
#include "Shell/Menus.h"

#include <QTimer>

namespace {

/// Drawing the icon and announcing it to the desktop, which blocks, can wait until the first window is up.
constexpr std::chrono::milliseconds trayDelay(500);

/// In the brand's colour, because nothing tells whether the tray is light or dark.
QIcon statusIcon(bool isLive)
{
    return glyphIcon(isLive ? u"waveform.circle.fill"_s : u"text.bubble"_s, Theme::brandAzure.resolve());
}

QString statusTitle(const LiveSession &live)
{
    const QString name = u"Quorvanta"_s;
    if (!live.streaming)
        return name;
    return name + (live.listening ? text(" 转写中", " Live") : text(" 连接中", " Connecting"))();
}

} // namespace

StatusItem::StatusItem(DesktopApp &controller)
    : m_live(controller.workspace()), m_languageObserver(observe(interfaceLanguage(), [this] { updateStatus(); }))
{
    populate(m_menu, u"Quorvanta"_s, statusCommands(controller));
    m_tray.setContextMenu(&m_menu);
    QObject::connect(&m_tray, &QSystemTrayIcon::activated, [&controller](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            controller.showMain();
    });
    QTimer::singleShot(trayDelay, &m_tray, [this] {
        updateStatus();
        m_tray.show();
    });
}

void StatusItem::updateStatus()
{
    m_tray.setIcon(statusIcon(m_live.streaming));
    m_tray.setToolTip(statusTitle(m_live));
}
