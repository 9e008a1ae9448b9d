#pragma once

#include "Design/Kit/View.h"

class LibraryModel;

/// The folder's documents with their search and breadcrumb, and the editor beside them while a document is open.
ui::View knowledgePane(LibraryModel *model);
