#pragma once

#include "Design/Kit/View.h"

class LibraryModel;

/// The actions at the end of the page's header, for the tab shown.
ui::View libraryToolbar(LibraryModel *model);
