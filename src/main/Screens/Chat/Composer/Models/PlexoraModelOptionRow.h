#pragma once

#include "Design/Kit/View.h"

struct DesktopChatModel;

/// One line of the model list. A model that is not available is dimmed and cannot be chosen.
ui::View plexoraModelOptionRow(const DesktopChatModel &model, const ui::Flag &selected, ui::Action onTap);
