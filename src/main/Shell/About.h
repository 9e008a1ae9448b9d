#pragma once

#include "Design/Kit/View.h"

/// The product's name and version, for a sheet.
ui::View aboutPanel(ui::Action close);
