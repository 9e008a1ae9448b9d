#pragma once

#include "Design/Controls/Choices.h"

#include <optional>

// The words and numbers that the jobs page shows for its records.

/// One per status, in their order, by raw value; and first `current`, the job's own, where it is none of them.
ui::Options jobStatusOptions(ui::Text current = QString());
/// "high", "medium" and "low".
ui::Options jobPriorityOptions();
/// The first ten characters of a timestamp: its date.
QString dateOf(const std::optional<QString> &timestamp);
