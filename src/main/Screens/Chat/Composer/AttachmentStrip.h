#pragma once

#include "Design/Kit/View.h"

class ChatModel;

/// A chip for everything that goes with the next turn, and the offer to store attached files in the library. Absent
/// while there is nothing to show. A compact one leaves out its explanation.
ui::View attachmentStrip(ChatModel *chat, const ui::Flag &compact);
