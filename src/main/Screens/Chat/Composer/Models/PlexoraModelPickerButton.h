#pragma once

#include "Design/Kit/View.h"

class ModelChoice;

/// Shows the model and effort of the next turn. Its popover has two faces: the model list and the effort control.
/// A compact one does not name the effort.
ui::View plexoraModelPickerButton(ModelChoice *choice, const ui::Flag &disabled, const ui::Flag &compact);
