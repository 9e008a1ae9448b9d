#pragma once

#include "Design/Kit/View.h"

/// The language menu and the light/dark toggle, for those who cannot reach Settings yet.
ui::View signInTopBar();
