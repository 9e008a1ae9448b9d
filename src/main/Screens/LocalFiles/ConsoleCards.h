#pragma once

#include "Design/Kit/View.h"

class LocalFilesModel;

/// How tall the console may grow before it scrolls, in a column of `offered` points.
int consoleHeightLimit(int offered);

/// The banners and cards above the preview of the active file.
ui::View consoleAndPreview(LocalFilesModel *model);
