/*
 * Rearranges a sound server with pactl and checks what AudioCapture makes of it: which sources
 * count, how a lost one is reported, and which exception and advice a missing or refused device
 * leads to. The last test needs no devices, as it feeds error reasons straight into explanation().
 */
#include "Services/Sound/AudioCapture.h"

#include "Core/Phrase.h"
#include "Domain/ServiceFailure.h"
#include "Services/Sound/AudioPermissionFailure.h"
#include "support/TestSound.h"
#include "support/Testing.h"

#include <QTcpServer>

namespace {

// Matches a callable by the exception it throws: type, issue and a part of the text must all fit.
auto lacks(AudioPermissionIssue issue, const char *words)
{
    using namespace testing;
    return Throws<AudioPermissionFailure>(
        AllOf(Field(&AudioPermissionFailure::issue, issue), Property(&std::exception::what, HasSubstr(words))));
}

// Returns the call instead of making it, because Throws has to run the callable itself.
auto preparing(SoundSource source)
{
    return [source] { await(AudioCapture::prepare(source)); };
}

quint16 freePort()
{
    // Listening without a port number lets the system choose one. The server closes on return,
    // which leaves the port to the module loaded next.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

} // namespace

TEST(AudioCaptureOnDesktop, NeverTakesAMonitorForTheMicrophone)
{
    const PlayingSound interviewer(PlayingSound::speakers, {.hertz = 440});
    // A capture that simply followed the default source would now hear the 440 Hz tone on channel
    // 1.
    pactl(u"set-default-source speakers.monitor"_s);
    std::array<QList<double>, 2> levels;
    bool isLost = false;
    const auto capture = await(AudioCapture::start(true,
        {.onLevel = [&](int channel, double level) { levels.at(size_t(channel)) << level; },
            .onLost = [&](const SoundInputError &) { isLost = true; }}));
    // count(0) is the number of silent levels on channel 0. If there were two, the microphone
    // needs at least four, so some of its levels date from when the tone could be heard.
    ASSERT_EVENTUALLY(levels[0].size() > 3 && levels[0].last() > 0.3 && levels[1].size() > levels[0].count(0) + 1);

    pactl(u"unload-module module-remap-source"_s);
    ASSERT_EVENTUALLY(isLost);
    // The two sources share one connection to the server, and the system audio goes on without the microphone.
    const qsizetype heardBefore = levels[0].size();
    ASSERT_EVENTUALLY(levels[0].size() > heardBefore + 3 && levels[0].last() > 0.3);
    EXPECT_THAT(levels[1], testing::Each(0));
    EXPECT_EQ(failureOf(AudioCapture::prepare(SoundSource::microphone)), u"No available microphone found."_s);
}

TEST(AudioCaptureOnDesktop, AMissingMonitorAndRefusedAccessArePermissionIssues)
{
    pactl(u"unload-module module-null-sink"_s);
    EXPECT_THAT(preparing(SoundSource::systemAudio), lacks(AudioPermissionIssue::screenAudio, "Check your output"));

    const quint16 port = freePort();
    pactl(u"load-module module-native-protocol-tcp listen=127.0.0.1 port=%1 auth-cookie-enabled=0"_s.arg(port));
    // The client library reads this variable when it connects, so it must be set before prepare()
    // runs.
    qputenv("PULSE_SERVER", "tcp:127.0.0.1:" + QByteArray::number(port));
    EXPECT_THAT(preparing(SoundSource::microphone), lacks(AudioPermissionIssue::microphone, "access the microphone"));
    interfaceLanguage() = u"zh"_s;
    EXPECT_THAT(preparing(SoundSource::systemAudio), lacks(AudioPermissionIssue::screenAudio, "录制系统音频"));
}

TEST(AudioCapture, AnUnusableFormatEndsTheSessionWithAdviceWhileAFailedDeviceMayPass)
{
    using enum SoundInputError::Reason;
    const auto told = [](SoundSource source, SoundInputError::Reason reason) {
        return [=] { std::rethrow_exception(AudioCapture::explanation(source, SoundInputError(reason))); };
    };
    EXPECT_THAT(told(SoundSource::systemAudio, unusableFormat),
        testing::ThrowsMessage<ServiceFailure>(
            "The system audio's format is unavailable. Check your output device and try again."));
    EXPECT_THAT(told(SoundSource::microphone, unusableFormat),
        testing::ThrowsMessage<ServiceFailure>("No available microphone found."));
    EXPECT_THAT(told(SoundSource::systemAudio, deviceFailed), testing::Throws<SoundInputError>());
    interfaceLanguage() = u"zh"_s;
    EXPECT_THAT(told(SoundSource::systemAudio, unusableFormat),
        testing::ThrowsMessage<ServiceFailure>("系统音频格式不可用，请检查输出设备后重试。"));
}
