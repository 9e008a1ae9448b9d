#pragma once

#include "Core/Record.h"

/// One text message of the live transcription socket.
struct SpeechEvent {
    std::optional<QString> type;   ///< "ready", "speech" or "error"; others are ignored.
    std::optional<qint64> channel; ///< The channel byte of the audio that the text was heard on.
    std::optional<QString> text;
    std::optional<QString> speaker; ///< The service's label for the voice.
    std::optional<bool> final;      ///< A finished segment; otherwise a running partial.
    std::optional<QString> error;   ///< Its presence makes the event a failure, whatever the type.
    std::optional<QString> message; ///< The text of an "error" event.

    bool operator==(const SpeechEvent &) const = default;
};
BOOST_DESCRIBE_STRUCT(SpeechEvent, (), (type, channel, text, speaker, final, error, message))
