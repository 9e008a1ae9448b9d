#pragma once

#include "Core/TaskSlot.h"
#include "Platform/Settings.h"

/// Whether the teleprompter shows its toolbar: while the user works with the panel, and for a moment longer.
class ToolbarState {
public:
    ToolbarState();

    QProperty<bool> revealed{true};
    /// The colour palette is open.
    QProperty<bool> palette{false};
    Setting<bool> pinned{u"toolbarPinned"_s, false};
    /// The pointer is over the panel, as last observed.
    QProperty<bool> insidePanel{false};

    /// Shows the toolbar if something holds it, and otherwise hides it shortly.
    void schedule();
    /// Shows the toolbar until the next `schedule`.
    void reveal();

private:
    Task<> hideShortly();

    std::vector<Subscription> m_holds;
    TaskSlot m_timer;
};
