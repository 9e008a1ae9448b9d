#pragma once

#include "Design/Kit/View.h"

// What the AI said about an answer, in the same blocks wherever an answer is reviewed. The caller gives the column,
// the inset and the card around them.

/// "AI Feedback" over the feedback, as Markdown of `size`.
ui::View feedbackBlock(ui::Text feedback, double size = Theme::Type::body);
/// "Improved Answer" over the improved answer, as Markdown of `size`.
ui::View improvedAnswerBlock(ui::Text improved, double size = Theme::Type::body);
