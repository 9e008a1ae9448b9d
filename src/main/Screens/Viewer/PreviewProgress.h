#pragma once

#include "Design/Kit/View.h"

/// In the place of a document that is not there yet.
ui::View loadingPreview(ui::Text message = text("正在加载文档预览…", "Loading document preview…"));

/// Over the document that is about to be replaced.
ui::View loadingBadge();
