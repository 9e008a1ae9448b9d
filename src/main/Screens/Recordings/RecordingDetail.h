#pragma once

#include "Design/Kit/View.h"

class RecordingsModel;

/// The selected recording: its facts, audio, tags and actions, then its notes or transcript.
ui::View recordingDetailPane(RecordingsModel *model);
