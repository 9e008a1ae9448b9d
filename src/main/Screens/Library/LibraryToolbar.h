#pragma once

#include "Design/Kit/View.h"

class LibraryModel;

// The actions at the end of the page's header for the page's own panes.

/// The career memory: reload, copy the prompt, save.
ui::Views careerMemoryActions(LibraryModel *model);
/// The knowledge documents: the More menu and New Doc.
ui::Views knowledgeActions(LibraryModel *model);
/// The uploaded files: Upload.
ui::Views filesActions(LibraryModel *model);
