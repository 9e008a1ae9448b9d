#pragma once

#include "Design/Kit/View.h"

class LiveModel;

/// The narrow column: the choices for an interview, which scroll between a fixed header and the start button.
ui::View configSidebar(LiveModel *model);
