#pragma once

#include "Design/Kit/View.h"

class LibraryModel;

/// The uploaded files as cards, the open one in the viewer beside them, and a drop target for more.
ui::View uploadedFilesPane(LibraryModel *model);
