#pragma once

#include "Design/Kit/View.h"

/// The pages of an office file, where LibreOffice can make them; otherwise its text, or a notice that it has none.
ui::View plexoraQuickLookView(QString path, QString fileExtension, QString extractedText);

/// What the viewer shows for a file that it cannot render, and why.
ui::View noPreviewState(ui::Text reason);
