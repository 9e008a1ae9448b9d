#pragma once

#include "Design/Kit/View.h"

class ResumesModel;

/// The resume being written: its toolbar, title and text.
ui::View resumeEditor(ResumesModel *model);
