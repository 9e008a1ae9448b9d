#include "Screens/Prompt/PromptWindow.h"

#include "Design/DesktopAppearance.h"
#include "Platform/Window/Compositor.h"
#include "Platform/Window/FloatingPanel.h"
#include "Platform/Window/FrameAutosave.h"
#include "Screens/Prompt/PanelFitter.h"
#include "Screens/Prompt/PromptMetrics.h"
#include "Screens/Prompt/PromptModel.h"
#include "Screens/Prompt/PromptView.h"

#include <QTimer>

namespace {

constexpr auto pointerInterval = 100ms;

} // namespace

/// The window with its model, and what ties the two together.
class PromptWindow::Panel {
public:
    explicit Panel(Feed &feed) : m_model(feed)
    {
        const auto request = [this] { return fitRequest(); };
        m_window.setContent(
            ui::host(promptView(m_model).onChange(request, [this] { m_fitter.fitContent(fitRequest()); })));
        m_window.showControls = [this] { m_model.tools.reveal(); };
        m_window.resizeEnded = [this] { fitNow(); };
        m_window.setWindowTitle(u"Quorvanta Teleprompter"_s);
        m_window.setMinimumSize(PromptMetrics::minimumSize);
        m_window.resize(PromptMetrics::defaultSize);
        autosaveFrame(m_window, u"QuorvantaPrompt"_s);
        DesktopAppearance::fix(m_window, true);

        m_pointerTimer.callOnTimeout([this] { m_model.tools.insidePanel = m_window.holdsPointer(); });
    }

    QWidget &window() { return m_window; }

    void show()
    {
        m_model.isTranslucent = hasCompositor();
        m_window.show();
        m_window.raise();
        fitNow();
        m_model.settleToolbar();
        m_pointerTimer.start(pointerInterval);
    }

    void hide()
    {
        m_pointerTimer.stop();
        m_window.hide();
    }

private:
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
    QTimer m_pointerTimer;
};

PromptWindow::PromptWindow(Feed &feed) : m_feed(feed)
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
        m_panel = std::make_unique<Panel>(m_feed);
    return *m_panel;
}
