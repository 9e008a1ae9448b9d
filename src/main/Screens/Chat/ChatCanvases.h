#pragma once

#include "Design/Kit/View.h"

class ChatModel;

// The two things that the chat's content area shows. Each holds the composer.

/// The width of the reading column, with its margins.
constexpr int chatColumnWidth = Theme::Size::readingColumn;

/// An empty chat: a greeting, the composer, and shortcuts to the skills.
ui::View welcomeCanvas(ChatModel *chat);
/// The transcript, with the composer docked under it.
ui::View activeConversationCanvas(ChatModel *chat);
