#pragma once

#include "Design/Kit/View.h"

class ChatContext;

/// Shows the chosen skill, and opens the list of all.
ui::View skillButton(ChatContext *context);
