#pragma once

#include "Design/Kit/View.h"

class LiveModel;

/// The card under the conversation, for typing a question, continuing one's own answer, or stopping a hint.
ui::View questionComposer(LiveModel *model);
