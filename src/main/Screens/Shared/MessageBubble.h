#pragma once

#include "Design/Kit/View.h"

/// The words that the user sent to the AI, in the bubble of a conversation: the chat's and a mock interview's.
ui::View messageBubble(ui::Text words);
