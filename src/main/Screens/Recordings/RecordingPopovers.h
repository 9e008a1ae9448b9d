#pragma once

#include "Design/Kit/View.h"

class RecordingsModel;

/// The tags of the recording `recordingID` to tick, and a field for a tag of the user's own.
ui::View recordingTagPopover(RecordingsModel *model, QString recordingID);
/// Who of the two speakers is the interviewer and who the candidate.
ui::View speakerRolesPopover(RecordingsModel *model);
