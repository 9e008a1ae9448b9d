#include "Screens/Prompt/PromptWindow.h"

#include "Design/DesktopAppearance.h"
#include "Design/Engine/Overlay.h"
#include "Platform/Window/Compositor.h"
#include "Platform/Window/FloatingPanel.h"
#include "Platform/Window/FrameAutosave.h"
#include "Screens/Prompt/Clearing.h"
#include "Screens/Prompt/PanelFitter.h"
#include "Screens/Prompt/PromptMetrics.h"
#include "Screens/Prompt/PromptModel.h"
#include "Screens/Prompt/PromptView.h"

#include <QApplication>
#include <QTimer>

namespace {

constexpr auto watchInterval = 100ms;

/// Where this application is waiting for the user's answer; empty while they work in another one.
QRect activeDialogArea()
{
    const QWidget *active = QApplication::activeWindow();
    if (!active)
        return {};
    return active->isModal() ? active->frameGeometry() : ui::Overlay::sheetAreaOf(*active);
}

} // namespace

/// The window with its model, and what ties the two together.
class PromptWindow::Panel {
public:
    Panel(Feed &feed, QWidget *mainWindow) : m_model(feed)
    {
        const auto request = [this] { return fitRequest(); };
        const auto fit = [this] { m_fitter.fitContent(fitRequest()); };
        m_window.setContent(ui::host(promptView(m_model).onChange(request, fit)));
        // No window manager brings this window back from a screen that is unplugged.
        QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, &m_window, fit);
        m_window.showControls = [this] { m_model.tools.reveal(); };
        m_window.resizeEnded = [this] { fitNow(); };
        m_window.setWindowTitle(u"Quorvanta Teleprompter"_s);
        m_window.setMinimumSize(PromptMetrics::minimumSize);
        m_window.resize(PromptMetrics::defaultSize);
        autosaveFrame(m_window, u"QuorvantaPrompt"_s);
        DesktopAppearance::fix(m_window, true);
        if (mainWindow && FloatingPanel::placesItself())
            m_clearing.emplace(*mainWindow, m_window, m_model);

        m_watcher.callOnTimeout([this] { lookAround(); });
    }

    QWidget &window() { return m_window; }

    void show()
    {
        appear();
        m_model.settleToolbar();
        m_watcher.start(watchInterval);
    }

    void hide()
    {
        m_watcher.stop();
        m_window.hide();
    }

private:
    void appear()
    {
        m_model.isTranslucent = hasCompositor();
        m_window.show();
        m_window.raise();
        fitNow();
    }

    /// Follows the pointer, and makes way for a dialog of our own: nothing can be raised above the panel, and the
    /// consent to an interview opens just where it first stands.
    void lookAround()
    {
        if (FloatingPanel::placesItself() && m_window.geometry().intersects(activeDialogArea()))
            m_window.hide();
        else if (m_window.isHidden())
            appear();
        else
            m_model.tools.insidePanel = m_window.holdsPointer();
    }

    FitRequest fitRequest() const
    {
        return {.height = m_model.reader.fullHeight, .expanded = m_model.expanded(), .fit = m_model.display.fit};
    }

    void fitNow()
    {
        ui::settle();
        m_fitter.fitNow(fitRequest());
    }

    PromptModel m_model;
    FloatingPanel m_window;
    PanelFitter m_fitter{m_window};
    std::optional<Clearing> m_clearing;
    QTimer m_watcher;
};

PromptWindow::PromptWindow(Feed &feed, QWidget *mainWindow) : m_feed(feed), m_mainWindow(mainWindow)
{
    migratePromptSettings();
}

PromptWindow::~PromptWindow() = default;

void PromptWindow::show()
{
    panel().show();
}

void PromptWindow::hide()
{
    if (m_panel)
        m_panel->hide();
}

QWidget &PromptWindow::widget()
{
    return panel().window();
}

PromptWindow::Panel &PromptWindow::panel()
{
    if (!m_panel)
        m_panel = std::make_unique<Panel>(m_feed, m_mainWindow);
    return *m_panel;
}
