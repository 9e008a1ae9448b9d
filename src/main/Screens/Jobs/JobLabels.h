#pragma once

#include "Design/Controls/Choices.h"

#include <optional>

// The words and numbers that the jobs page shows for its records.

/// One per status, in their order, by raw value; and first `current`, the job's own, where it is none of them.
ui::Options jobStatusOptions(ui::Text current = QString());
/// "high", "medium" and "low".
ui::Options jobPriorityOptions();
/// A card's score: the total to the nearest whole number, halves away from zero, with its unit.
QString scoreLabel(double total);
/// "82.0 / 100"
QString totalLabel(double total);
/// The first ten characters of a timestamp: its date.
QString dateOf(const std::optional<QString> &timestamp);
