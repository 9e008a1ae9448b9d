#pragma once

#include "standin/Server.h"

#include <array>

namespace standin {

/// One "speech" event.
struct Speech {
    int channel;
    std::string text;
    bool final;
    std::string speaker = {};

    std::string message() const;
};

/// Plays a scripted interview in answer to audio frames. It recognises nothing: all it hears is loud or quiet.
class Interview {
public:
    /// A channel byte and 200 ms of 16 kHz 16-bit mono sound.
    static constexpr std::size_t frameSize = 1 + 6400;

    explicit Interview(std::vector<ScriptLine> script);

    /// The interview that the stand-in knows by itself.
    static std::vector<ScriptLine> builtInScript(Language language);

    /// Says the next line of the frame's channel, all at once, when a sound begins there.
    std::vector<Speech> hear(std::string_view frame, bool inRoom);
    /// Takes the frames as a clock and says the lines in turn, a word at a time, over and over.
    std::vector<Speech> advance(std::string_view frame, bool inRoom);

private:
    std::vector<ScriptLine> m_lines; ///< those still to be said, the next one first
    std::array<bool, 2> m_sounding{};

    std::array<int, 2> m_frameCounts{};
    int m_nextWordAt;
    std::size_t m_wordsSaid = 0;
};

} // namespace standin
