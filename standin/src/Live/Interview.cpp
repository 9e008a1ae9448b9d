/*
 * Turns a script into speech events, driven by incoming audio frames. There are two ways to play
 * it: hear uses up the lines, one for each onset of sound, while advance repeats them in a cycle
 * at a steady pace. Both rely on the caller to pass frames of the right size with a valid channel
 * byte. The text of an event holds the line from its start, so each event replaces the one before.
 */
#include "Live/Interview.h"

#include "Samples/Content.h"
#include "Support/Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace standin {
namespace {

/// The root mean square from which a frame counts as sound: about -40 dB.
constexpr double soundLevel = 300;

// In frames of 200 ms. The pause after a question leaves time to read the hint.
constexpr int openingPause = 8;
// That is 8 seconds after a question, and 3 seconds after an answer.
constexpr int pauseAfterQuestion = 40;
constexpr int pauseAfterAnswer = 15;

bool isLoud(std::string_view frame)
{
    std::array<std::int16_t, (Interview::frameSize - 1) / 2> samples{};
    // The samples begin at an odd offset behind the channel byte, so they are copied out instead
    // of being read in place. Reads a full frame without checking the length.
    std::memcpy(samples.data(), frame.data() + 1, sizeof samples);
    double energy = 0;
    for (const double sample : samples)
        energy += sample * sample;
    return std::sqrt(energy / samples.size()) >= soundLevel;
}

// In a room both speakers share channel 0, and events tell them apart by the speaker number
// instead.
int channelOf(const ScriptLine &line, bool inRoom)
{
    return inRoom ? 0 : line.speaker;
}

/// The line as far as its first `count` words; one step past the last word it is final.
Speech spoken(const ScriptLine &line, std::size_t count, bool inRoom)
{
    auto words = streamPieces(line.text);
    // For a line of six words, a count of 6 gives the whole text but not yet final; 7 gives the
    // same text as final.
    const bool final = count > words.size();
    words.resize(std::min(count, words.size()));
    return {
        .channel = channelOf(line, inRoom),
        .text = std::accumulate(words.begin(), words.end(), std::string()),
        .final = final,
        .speaker = inRoom ? std::to_string(line.speaker + 1) : "",
    };
}

} // namespace

std::string Speech::message() const
{
    Record event{{"type", "speech"}, {"channel", channel}, {"text", text}, {"final", final}};
    if (!speaker.empty())
        event["speaker"] = speaker;
    return json::serialize(event);
}

Interview::Interview(std::vector<ScriptLine> script) : m_lines(std::move(script)), m_nextWordAt(openingPause) {}

std::vector<ScriptLine> Interview::builtInScript(Language language)
{
    std::vector<ScriptLine> script;
    for (const json::value &exchange : content("interview", language).at("exchanges").as_array()) {
        script.push_back({ScriptLine::interviewer, textOf(exchange.at("question"))});
        script.push_back({ScriptLine::candidate, textOf(exchange.at("answer"))});
    }
    return script;
}

std::vector<Speech> Interview::hear(std::string_view frame, bool inRoom)
{
    const int channel = static_cast<unsigned char>(frame[0]);
    const bool loud = isLoud(frame);
    // Updated before any return, so quiet frames are remembered too. Otherwise the next sound
    // would not count as a beginning.
    const bool wasLoud = std::exchange(m_sounding.at(static_cast<std::size_t>(channel)), loud);
    const auto next =
        std::ranges::find(m_lines, channel, [&](const ScriptLine &line) { return channelOf(line, inRoom); });
    if (!loud || wasLoud || next == m_lines.end())
        return {};

    const ScriptLine line = std::move(*next);
    m_lines.erase(next);
    const std::size_t words = streamPieces(line.text).size();
    // Two partial events and the final one. Nine words give the first 4, then 6, then all; a
    // single word is said twice before it is final.
    return {spoken(line, words / 3 + 1, inRoom), spoken(line, std::max<std::size_t>(words * 2 / 3, 1), inRoom),
        spoken(line, words + 1, inRoom)};
}

std::vector<Speech> Interview::advance(std::string_view frame, bool inRoom)
{
    // Channels count their frames separately but share the time of the next word. When both send,
    // the first to reach frame 9 moves that time to 10, so the other's frame 9 says nothing and
    // the pace does not double.
    const int now = ++m_frameCounts.at(static_cast<std::size_t>(frame[0]));
    if (m_lines.empty() || now < m_nextWordAt)
        return {};

    const Speech speech = spoken(m_lines.front(), ++m_wordsSaid, inRoom);
    m_nextWordAt = now + 1;
    if (speech.final) {
        // The pause comes on top of the usual single frame: a question that is final at frame 20
        // is followed by the next word at 61.
        m_nextWordAt += m_lines.front().speaker == ScriptLine::interviewer ? pauseAfterQuestion : pauseAfterAnswer;
        m_wordsSaid = 0;
        // The finished line moves to the back, which makes the script start over after its last
        // line.
        std::ranges::rotate(m_lines, m_lines.begin() + 1);
    }
    return {speech};
}

} // namespace standin
