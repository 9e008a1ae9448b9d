#pragma once

#include "Design/Kit/View.h"

/// Every control of the design system in every state, on pages chosen by tabs.
ui::View gallery();
