#include "support/Waveform.h"

#include "support/Testing.h"

#include <QtEndian>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace waveform {
namespace {

constexpr double amplitude = 4096;
constexpr int noiseFloor = 200;

} // namespace

Samples tone(double hertz, double seconds, int rate)
{
    Samples samples(size_t(std::lround(seconds * rate)));
    for (int index = 0; qint16 & sample : samples)
        sample = qint16(std::lround(amplitude * std::sin(2 * std::numbers::pi * hertz * index++ / rate)));
    return samples;
}

Samples interleaved(const Samples &left, const Samples &right)
{
    Samples both;
    for (size_t index = 0; index < left.size(); ++index)
        both.insert(both.end(), {left[index], right.at(index)});
    return both;
}

Samples fromBytes(QByteArrayView littleEndian)
{
    Samples samples(size_t(littleEndian.size()) / sizeof(qint16));
    if (!samples.empty())
        qFromLittleEndian<qint16>(littleEndian.data(), std::ssize(samples), samples.data());
    return samples;
}

Samples decoded(const QString &path, int channel)
{
    return fromBytes(outputOf(u"ffmpeg"_s,
        {u"-xerror"_s, u"-i"_s, path, u"-af"_s, u"pan=mono|c0=c%1"_s.arg(channel), u"-f"_s, u"s16le"_s, u"-"_s}));
}

QString probed(const QString &path, const QString &entries)
{
    return QString::fromUtf8(outputOf(u"ffprobe"_s, {u"-show_entries"_s, entries, u"-of"_s, u"csv=p=0"_s, path}))
        .trimmed();
}

std::span<const qint16> between(const Samples &samples, double fromSecond, double toSecond)
{
    const auto from = size_t(fromSecond * sampleRate);
    const auto to = size_t(toSecond * sampleRate);
    if (to > samples.size())
        throw std::out_of_range("There are only " + std::to_string(samples.size()) + " samples");
    return std::span(samples).subspan(from, to - from);
}

double pitch(std::span<const qint16> samples, int rate)
{
    // The median period is not thrown by a stretch of silence.
    std::vector<double> periods;
    double lastRise = -1;
    bool wasLow = false;
    for (size_t index = 1; index < samples.size(); ++index) {
        wasLow = wasLow || samples[index - 1] < -noiseFloor;
        if (!wasLow || samples[index] <= 0)
            continue;
        const double rise = double(index) - double(samples[index]) / (samples[index] - samples[index - 1]);
        if (lastRise >= 0)
            periods.push_back(rise - lastRise);
        lastRise = rise;
        wasLow = false;
    }
    std::ranges::sort(periods);
    return periods.empty() ? 0 : rate / periods[periods.size() / 2];
}

double longestSilence(std::span<const qint16> samples)
{
    const auto isSound = [](qint16 sample) { return std::abs(sample) > noiseFloor; };
    qint64 longest = 0;
    for (auto sound = std::ranges::find_if(samples, isSound); sound != samples.end();) {
        const auto next = std::find_if(std::next(sound), samples.end(), isSound);
        longest = std::max<qint64>(longest, next - sound - 1);
        sound = next;
    }
    return double(longest) / sampleRate;
}

double roughness(std::span<const qint16> samples, double hertz)
{
    // Each sample of a sine follows from the two before it.
    const double factor = 2 * std::cos(2 * std::numbers::pi * hertz / sampleRate);
    double worst = 0;
    double peak = 0;
    for (size_t index = 2; index < samples.size(); ++index) {
        worst = std::max(worst, std::abs(samples[index] - factor * samples[index - 1] + samples[index - 2]));
        peak = std::max<double>(peak, std::abs(samples[index]));
    }
    return peak > noiseFloor ? worst / peak : 1;
}

} // namespace waveform
