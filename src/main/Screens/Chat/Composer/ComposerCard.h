#pragma once

#include "Design/Kit/View.h"

class ChatModel;

/// The message box. It is taller on the welcome canvas than under a conversation.
ui::View composerCard(ChatModel *chat, bool welcome);
