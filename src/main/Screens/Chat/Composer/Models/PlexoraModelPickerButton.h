#pragma once

#include "Design/Kit/View.h"

class ModelPicker;

/// Shows the model and effort of the next turn. A compact one does not name the effort.
ui::View plexoraModelPickerButton(ModelPicker *picker, const ui::Flag &disabled, const ui::Flag &compact);
