/*
 * Writes known tones through each kind of audio file and examines the result with a separate
 * decoder and probe. The same tests run for AAC and for WAV: create() picks the writer by the
 * parameter, writeTones() feeds it, and expectTonesUpTo() checks the pitch and purity of each
 * channel. They cover files that were closed, never closed, or cut short by a full disk.
 */
#include "Platform/Sound/AudioFileWriter.h"

#include "Platform/Sound/WavWriter.h"
#include "support/FullDisk.h"
#include "support/Testing.h"
#include "support/Waveform.h"

#include <QTemporaryDir>

using namespace waveform;

namespace {

constexpr AudioFormat stereo{sampleRate, 2};

class AudioFileWriters : public testing::TestWithParam<const char *> {
protected:
    std::unique_ptr<AudioFileWriter> create() const
    {
        const QString stem = folder.filePath(u"take"_s);
        // The parameter is also the codec name that the probe reports, so the tests can compare
        // the two directly.
        if (GetParam() == std::string_view("aac"))
            return createAudioFile(stem, stereo);
        return std::make_unique<WavWriter>(stem + u".wav"_s, stereo);
    }

    /// In pieces that fit neither packets nor fragments.
    static void writeTones(AudioFileWriter &file, double seconds)
    {
        const Samples samples = interleaved(tone(440, seconds), tone(1000, seconds));
        // 6002 samples are 3001 stereo frames, so a piece never splits a frame. The last piece is
        // shorter.
        for (size_t start = 0; start < samples.size(); start += 6002)
            file.write(std::span(samples).subspan(start, std::min<size_t>(6002, samples.size() - start)));
    }

    static void expectTonesUpTo(const QString &path, double seconds)
    {
        // Each side has its own tone, so channels that were swapped or mixed would show in the
        // pitch.
        for (const auto &[channel, hertz] : {std::pair(0, 440), std::pair(1, 1000)}) {
            const Samples samples = decoded(path, channel);
            EXPECT_NEAR(pitch(between(samples, 0.2, seconds)), hertz, 2);
            EXPECT_LT(roughness(between(samples, 0.2, seconds), hertz), 0.05);
        }
    }

    QTemporaryDir folder;
};

} // namespace

TEST_P(AudioFileWriters, AFinishedFileReportsItsTrueDurationAndKeepsTheSidesApart)
{
    const auto file = create();
    writeTones(*file, 5.3);
    file->close();

    EXPECT_EQ(probed(file->path(), u"stream=codec_name,sample_rate,channels"_s), u"%1,16000,2"_s.arg(GetParam()));
    EXPECT_NEAR(probed(file->path(), u"format=duration"_s).toDouble(), 5.3, 0.001);
    // 5.3 s at 16,000 frames a second.
    EXPECT_EQ(file->framesKept(), 84'800);
    expectTonesUpTo(file->path(), 5.2);
    EXPECT_EQ(QFile::permissions(file->path()) & (QFile::ReadGroup | QFile::ReadOther), 0);
}

TEST_P(AudioFileWriters, AFileThatWasNeverClosedPlaysUpToItsLastSecond)
{
    const auto file = create();
    writeTones(*file, 5.3);
    // The last moments may not have reached the file yet, so the tones are checked up to 4 s of
    // the 5.3 written.
    expectTonesUpTo(file->path(), 4);
    EXPECT_NEAR(probed(file->path(), u"format=duration"_s).toDouble(), double(file->framesKept()) / sampleRate, 0.1);
}

TEST_P(AudioFileWriters, AFullDiskIsAFailureThatLeavesWhatWasWritten)
{
    const auto file = create();
    {
        // Sixteen-bit stereo at 16 kHz takes 64,000 bytes a second, so 150,000 bytes hold about
        // 2.3 s of WAV, and 60 s cannot fit. The limit is lifted at the end of the block, before
        // the file is examined.
        const FullDisk disk(150'000);
        EXPECT_THROW(writeTones(*file, 60), std::system_error);
        try {
            file->close();
        } catch (const std::system_error &) {
            // What is left over need not fit.
        }
    }
    // The file must last as long as the writer says it kept, not as long as what it was given.
    const double kept = double(file->framesKept()) / sampleRate;
    EXPECT_GT(kept, 2);
    EXPECT_NEAR(probed(file->path(), u"format=duration"_s).toDouble(), kept, 0.1);
    expectTonesUpTo(file->path(), kept - 0.1);
}

// The parameter becomes part of each test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    , AudioFileWriters, testing::Values("aac", "pcm_s16le"), [](const auto &info) { return info.param; });

TEST(AudioFileWriter, FallsBackToWavWhenAacCannotBeWritten)
{
    const QTemporaryDir folder;
    // AAC has a fixed list of sample rates, with nothing between 16,000 and 22,050.
    const int rateThatAacLacks = 17'000;
    const auto file = createAudioFile(folder.filePath(u"take"_s), {rateThatAacLacks, 1});
    // Exactly one file may remain, so the failed attempt must leave nothing behind.
    EXPECT_THAT(QDir(folder.path()).entryList(QDir::Files), testing::ElementsAre(u"take.wav"_s));
}
