#pragma once

#include "Design/Kit/View.h"

class LauncherModel;

/// The body of a blank tab: a search field, the launcher's tiles and a short list of files.
ui::View newTabCanvas(LauncherModel *launcher);
