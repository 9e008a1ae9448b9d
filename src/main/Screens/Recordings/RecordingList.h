#pragma once

#include "Design/Kit/View.h"

class RecordingsModel;

/// The recordings: search, tag chips, the recording bar, the job for imports and the cards. They take the whole width
/// while nothing is chosen, and narrow to a column beside `detail` once something is.
ui::View recordingsSplitView(RecordingsModel *model, ui::View detail);
