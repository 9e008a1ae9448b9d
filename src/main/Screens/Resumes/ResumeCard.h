#pragma once

#include "Design/Kit/View.h"
#include "Domain/Resume.h"

class ResumesModel;

/// One resume of the list: with a preview while the list has the whole width (`browse`), without one beside the
/// editor.
ui::View resumeCard(ResumesModel *model, const Resume &resume, ui::Flag browse);
