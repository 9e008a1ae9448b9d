#pragma once

#include "Design/Kit/View.h"

class KnowledgeModel;
class LibraryModel;

/// The open document: its header of actions, the linked recording, the AI edit bar, its title and its canvas.
ui::View knowledgeEditor(LibraryModel *model);
