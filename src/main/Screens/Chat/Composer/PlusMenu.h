#pragma once

#include "Design/Kit/View.h"

class ChatModel;

/// Everything that can be added to the next turn apart from its text. Each action and each choice calls `onDismiss`.
ui::View composerPlusPopoverView(ChatModel *chat, const ui::Action &onDismiss);
