#pragma once

#include "Design/Kit/View.h"

class PDFReaderController;

/// The pages of the controller's document, or the notice that it cannot be opened. The controller must outlive it.
ui::View plexoraPDFView(PDFReaderController &controller);
