#pragma once

#include "Design/Kit/View.h"

class JobsModel;

/// The selected job: its header with the hand-offs, its status and application resume, then the tab chosen.
ui::View jobDetailPane(JobsModel *model);
