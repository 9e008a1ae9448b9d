#pragma once

#include "Design/Kit/View.h"

// How the application looks and speaks. A stored value that is not on offer is tolerated, and marks no choice.

ui::View themeMenuRow();
ui::View languageMenuRow();
