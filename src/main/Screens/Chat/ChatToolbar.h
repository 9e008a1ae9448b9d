#pragma once

#include "Design/Kit/View.h"

class ChatModel;

/// The bar above the chat: its title, which can be changed, between the buttons for the sidebar and the right panel.
ui::View minimalToolbar(ChatModel *chat);
