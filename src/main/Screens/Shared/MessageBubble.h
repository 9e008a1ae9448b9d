#pragma once

#include "Design/Kit/View.h"

/// What stays clear beside the user's side of a conversation, so that their bubbles are told from the answers.
inline constexpr int messageBubbleInset = 90;

/// The words that the user sent to the AI, in the bubble of a conversation: the chat's and a mock interview's.
ui::View messageBubble(ui::Text words);
