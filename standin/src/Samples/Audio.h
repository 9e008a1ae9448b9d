#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace standin {

/// A playable M4A file of about a minute: two soft voices, a low and a high one, humming in turn.
const std::string &sampleRecording();

/// The length in seconds of an M4A or WAV file, read from its header.
std::optional<double> audioDuration(std::string_view file);

} // namespace standin
