#pragma once

#include "Design/Kit/View.h"
#include "Domain/Resume.h"

class ResumesModel;

/// One resume of the list: the wider card of the grid, with a preview, or the narrower one beside the editor.
ui::View resumeCard(ResumesModel *model, const Resume &resume, bool browse);
