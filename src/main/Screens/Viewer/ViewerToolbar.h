#pragma once

#include "Design/Kit/View.h"

class DocumentViewerModel;

/// The viewer's top bar: what is open, the switch between preview and text, and the document's actions.
ui::View viewerToolbar(DocumentViewerModel *model);

/// Copy Text and Ask AI, for a viewer that goes without the toolbar.
ui::View floatingActions(DocumentViewerModel *model);
