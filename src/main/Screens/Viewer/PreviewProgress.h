#pragma once

#include "Design/Kit/View.h"

/// In the place of a document that is not there yet.
ui::View loadingPreview();

/// Over the document that is about to be replaced.
ui::View loadingBadge();
