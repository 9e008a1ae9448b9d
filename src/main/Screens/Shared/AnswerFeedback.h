#pragma once

#include "Design/Kit/View.h"

#include <optional>

// How the service's judgement of an answer is shown, wherever saved answers are read.

/// A score as a whole number, halves away from zero, followed by "pts" or "分".
QString scoreText(double score);
/// The colours of a score's pill: "mastered" from 80 points on, else "applied".
QString scoreStatus(double score);

/// A pill with the score; absent while there is none.
ui::View scorePill(std::function<std::optional<double>()> score);
/// A card with the service's feedback, or with another text the service wrote; absent while the text is empty.
ui::View feedbackBlock(ui::Text title, ui::Text feedback, ui::Paint titleColor = Theme::ink, ui::View accessory = {});
/// "AI Feedback" and its text.
ui::View aiFeedbackBlock(ui::Text feedback);
/// "Improved Answer" and the answer that the service suggests.
ui::View improvedAnswerBlock(ui::Text improved);
