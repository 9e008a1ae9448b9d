#pragma once

#include "Design/Kit/View.h"

class LiveModel;

/// The wide column: the session's state, what needs the user's attention, the conversation and the composer.
ui::View transcriptWorkspace(LiveModel *model);
