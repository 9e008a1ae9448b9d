#pragma once

#include "Design/Kit/View.h"

class LocalFilesModel;

/// The authorised folders, the search and filters, and the scanned files with their checkboxes, in a column beside
/// `detail`.
ui::View filesBeside(LocalFilesModel *model, ui::View detail);
