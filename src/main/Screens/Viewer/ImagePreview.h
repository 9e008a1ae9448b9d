#pragma once

#include "Design/Kit/View.h"

/// An image file, fitted and then zoomed, over its size in pixels. When `path` changes, the old picture stays until
/// the new one is decoded.
ui::View plexoraImagePreviewView(ui::Text path, ui::Number zoom);
