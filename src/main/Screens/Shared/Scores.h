#pragma once

#include "Core/Phrase.h"

#include <QString>

#include <optional>

// How a score is written, wherever one is shown: a card's or an answer's points, a review's or a job's total over
// 100, a dimension's figure. A score comes from the service and may be anything: one that is not finite, or too large
// for its digits to mean anything, is not shown at all.

/// The score to the nearest whole number, halves away from zero; none for a score that is absent or not shown.
std::optional<qint64> wholePoints(std::optional<double> score);

/// "73 pts" or "73分", worded as it is read; empty where `wholePoints` has none.
Phrase scoreLabel(std::optional<double> score);

/// The score with `decimals` decimals as printf's "%.1f" writes it (so "%.0f" takes a half to the even neighbour):
/// "82.0", "88"; never "-0". Empty for a score that is absent or not shown.
QString scoreFigure(std::optional<double> score, int decimals);

/// "82.0 / 100": `scoreFigure` over the whole, empty with it.
QString scoreOutOf100(std::optional<double> score, int decimals);
