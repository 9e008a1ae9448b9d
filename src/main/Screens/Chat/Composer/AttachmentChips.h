#pragma once

#include "Design/Kit/View.h"

class ChatModel;

/// One row of chips, each with a button that takes it off the next turn.
ui::View attachmentChips(ChatModel *chat);
