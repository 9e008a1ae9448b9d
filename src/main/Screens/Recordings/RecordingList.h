#pragma once

#include "Design/Kit/View.h"

class RecordingsModel;

/// The column of recordings: search, tag chips, the recording bar, the job for imports and the cards. It takes the
/// whole width while nothing is chosen, and narrows beside the detail once something is.
ui::View recordingListColumn(RecordingsModel *model);
