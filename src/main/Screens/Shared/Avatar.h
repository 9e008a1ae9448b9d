#pragma once

#include "Design/Kit/View.h"

/// The first character of `name` in a disc `side` across. Give it its font and its border.
ui::View avatar(ui::Text name, int side);
