/*
 * Turns the text's height and the toolbar's state into the panel's geometry. A change of the
 * toolbar is applied at once and any other request after a short wait; both ways end in apply(),
 * which remembers the frame it left in order to tell the user's moves from its own.
 */
#include "Screens/Prompt/PanelFitter.h"

#include "Core/Clock.h"
#include "Platform/Window/FloatingPanel.h"
#include "Screens/Prompt/PromptMetrics.h"

#include <QScreen>

using namespace PromptMetrics;

namespace {

constexpr auto debounce = 85ms;
/// The paddings around the text, and a little air.
constexpr int roomBesideText = 38;
constexpr int lowestTextArea = minimumSize.height() - topInset(false);

QRect keptOnScreen(QRect frame, QRect visible)
{
    frame.setHeight(std::min(frame.height(), visible.height()));
    // The top left corner is settled last, so it wins when the frame is wider than the screen. On
    // a screen 1080 high, a frame at 900 that is 300 high moves up to 780.
    frame.moveBottomRight({std::min(frame.right(), visible.right()), std::min(frame.bottom(), visible.bottom())});
    frame.moveTopLeft({std::max(frame.left(), visible.left()), std::max(frame.top(), visible.top())});
    return frame;
}

} // namespace

void PanelFitter::fitContent(FitRequest request)
{
    if (request.expanded != m_fullToolbar)
        fitNow(request);
    else
        m_pending.start(fitShortly(request));
}

void PanelFitter::fitNow(FitRequest request)
{
    // Otherwise an older request still waiting would undo this one.
    m_pending.cancel();
    apply(request);
}

Task<> PanelFitter::fitShortly(FitRequest request)
{
    co_await sleepFor(debounce);
    apply(request);
}

void PanelFitter::apply(FitRequest request)
{
    if (!m_panel.isVisible() || m_panel.isInLiveResize())
        return;
    const QRect frame = m_panel.geometry();
    const int oldInset = topInset(m_fullToolbar);
    const int newInset = topInset(request.expanded);
    // The frame still has the old inset here, so the text's top is measured with that one.
    if (frame != m_adjustedFrame)
        m_preferredTextTop = frame.top() + oldInset;
    m_fullToolbar = request.expanded;

    const int textArea = request.fit ? request.height + roomBesideText : frame.height() - oldInset;
    const QRect wanted(
        frame.left(), m_preferredTextTop - newInset, frame.width(), newInset + std::max(lowestTextArea, textArea));
    m_panel.setGeometry(keptOnScreen(wanted, m_panel.screen()->availableGeometry()));
    // Read back, since the window system may not grant exactly what was asked, and the difference
    // would pass for a move by the user.
    m_adjustedFrame = m_panel.geometry();
}
