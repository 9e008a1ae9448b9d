#pragma once

#include "Design/Kit/View.h"

class ResumesModel;
class Workspace;

/// The user's Markdown resumes: a list, an editor beside it, and import and export.
ui::View resumesScreen(Workspace &app);
/// The same page over a model that the caller holds.
ui::View resumesPage(ResumesModel *model);
