#pragma once

#include "Design/Kit/View.h"

class JobsModel;

/// My Jobs: the searchable list, a grid of cards until a job is selected, then a column of rows beside its detail.
ui::View myJobsSplitView(JobsModel *model);
