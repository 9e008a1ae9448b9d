#pragma once

#include "Design/Kit/View.h"

class DocumentViewerModel;

/// The area under the viewer's bars: the renderer of the loaded document, or the reason why there is none.
ui::View previewBody(DocumentViewerModel *model);
