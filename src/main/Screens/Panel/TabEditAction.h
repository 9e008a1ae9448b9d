#pragma once

#include "Core/Phrase.h"

#include <functional>
#include <optional>

class Workspace;

/// Leaves the panel for the screen on which a tab's artifact is edited.
struct TabEditAction {
    Phrase help;
    std::function<void()> run;
};

/// None for a file or a blank tab.
std::optional<TabEditAction> activeTabEditAction(Workspace &app);
