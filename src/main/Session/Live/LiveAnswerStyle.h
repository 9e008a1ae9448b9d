#pragma once

#include "Core/Phrase.h"

/// How far a hint may go beyond the user's own material.
enum class LiveAnswerStyle { strict, guided };
inline constexpr LiveAnswerStyle allAnswerStyles[] = {LiveAnswerStyle::strict, LiveAnswerStyle::guided};

/// As the service and the settings spell it.
QString rawValue(LiveAnswerStyle style);
Phrase title(LiveAnswerStyle style);
Phrase detailOf(LiveAnswerStyle style);
