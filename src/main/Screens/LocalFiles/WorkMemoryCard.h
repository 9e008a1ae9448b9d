#pragma once

#include "Design/Kit/View.h"

class LocalFilesModel;

/// Connects coding agents to the work memory: a ready setup or prompt, with the user's key, to copy. A `collapsible`
/// card opens and closes by `codexExpanded`; the other is always open.
ui::View workMemoryCard(LocalFilesModel *model, bool collapsible);
