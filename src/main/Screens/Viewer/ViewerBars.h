#pragma once

#include "Design/Kit/View.h"

class DocumentViewerModel;

/// Under the toolbar: a PDF's pages on the left, and the zoom of a PDF or an image on the right.
ui::View secondaryControlBar(DocumentViewerModel *model);

ui::View pdfSearchBar(DocumentViewerModel *model);
