#pragma once

#include <QByteArrayView>
#include <QString>

#include <span>
#include <vector>

/// Makes and measures 16 kHz audio.
namespace waveform {

using Samples = std::vector<qint16>;
constexpr int sampleRate = 16'000;

/// A sine at an eighth of full scale.
Samples tone(double hertz, double seconds, int rate = sampleRate);
Samples interleaved(const Samples &left, const Samples &right);
Samples fromBytes(QByteArrayView littleEndian);

/// One channel of an audio file, as ffmpeg decodes it.
Samples decoded(const QString &path, int channel = 0);
/// What ffprobe says of a file: "format=duration", "stream=codec_name,channels".
QString probed(const QString &path, const QString &entries);

std::span<const qint16> between(const Samples &samples, double fromSecond, double toSecond);

/// The frequency of a single tone; 0 for silence.
double pitch(std::span<const qint16> samples, int rate = sampleRate);
/// The longest stretch after the first sound in which nothing rises above the noise floor, in seconds.
double longestSilence(std::span<const qint16> samples);
/// How far the worst sample strays from an unbroken sine, as a share of the peak. A gap or a click makes it large.
double roughness(std::span<const qint16> samples, double hertz);

} // namespace waveform
