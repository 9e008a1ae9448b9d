#pragma once

#include "Design/Kit/View.h"

class ModelPicker;

/// The model picker's list: Auto, then the newest model of each series in groups, then older ones behind "More".
ui::View plexoraModelListPopoverView(ModelPicker *picker);
