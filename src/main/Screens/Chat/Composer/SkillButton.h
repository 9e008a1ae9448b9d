#pragma once

#include "Design/Kit/View.h"

class ChatContext;

/// Shows the chosen skill, and opens the list of all. A compact one has no words.
ui::View skillButton(ChatContext *context, const ui::Flag &compact);
