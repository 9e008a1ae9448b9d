#pragma once

#include "Core/Task.h"

/// Lets the user keep something outside the application. The target never holds a half-written file.
///
/// `extension` is the one kind of file that the dialog offers, without the dot; empty for any. A write that fails
/// throws a Failure, which the caller shows.
namespace DesktopFilePicker {

enum class Outcome { done, cancelled };

Task<Outcome> saveText(QString content, QString suggestedName, QString extension);
Task<Outcome> copyFile(QString source, QString suggestedName, QString extension);

} // namespace DesktopFilePicker
