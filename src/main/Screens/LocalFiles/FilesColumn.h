#pragma once

#include "Design/Kit/View.h"

class LocalFilesModel;

/// The authorised folders, the search and filters, and the scanned files with their checkboxes.
ui::View filesColumn(LocalFilesModel *model);
