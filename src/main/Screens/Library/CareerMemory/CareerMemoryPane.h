#pragma once

#include "Design/Kit/View.h"

class LibraryModel;

/// The career memory's version over its canvas.
ui::View careerMemoryPane(LibraryModel *model);
