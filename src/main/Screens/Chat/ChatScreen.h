#pragma once

#include "Design/Kit/View.h"

class ChatModel;
class Workspace;

/// The AI chat, with a model of its own. Hide it rather than destroy it while another section shows: the draft and a
/// streaming answer live in that model.
ui::View chatScreen(Workspace &app);
/// The same, over a model that the caller keeps.
ui::View chatPage(ChatModel *chat);
