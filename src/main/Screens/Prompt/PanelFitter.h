#pragma once

#include "Core/TaskSlot.h"
#include "Platform/Settings.h"

#include <QRect>

class FloatingPanel;

/// What the panel's height follows from.
struct FitRequest {
    /// Of the laid-out text.
    int height = 0;
    /// The toolbar shows.
    bool expanded = true;
    /// Auto-height is on.
    bool fit = true;

    bool operator==(const FitRequest &) const = default;
};

/// Keeps the top of the text where the user put it: the panel grows and shrinks downward with the text, and upward
/// with the toolbar, as far as the screen allows.
class PanelFitter {
public:
    explicit PanelFitter(FloatingPanel &panel) : m_panel(panel) {}

    /// Follows the toolbar at once, and the text when it has stood still for a moment.
    void fitContent(FitRequest request);
    void fitNow(FitRequest request);

private:
    Task<> fitShortly(FitRequest request);
    void apply(FitRequest request);

    FloatingPanel &m_panel;
    /// Whether the frame has room for the toolbar. Stored as the frame is, or each start would take that room anew.
    Setting<bool> m_fullToolbar{u"frameHasToolbar"_s, true};
    /// Outlasts the fits that push the panel up from the bottom of the screen, so that it comes back down.
    int m_preferredTextTop = 0;
    /// What the last fit left. Any other frame is the user's doing.
    QRect m_adjustedFrame;
    TaskSlot m_pending;
};
