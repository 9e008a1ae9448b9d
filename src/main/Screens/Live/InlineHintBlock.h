#pragma once

#include "Design/Kit/View.h"
#include "Session/Live/HintRecord.h"

class LiveModel;

/// A hint in the conversation: the answer as it streams, what it drew on, and its actions once it is done.
ui::View inlineHintBlock(LiveModel *model, const SharedHint &hint);
