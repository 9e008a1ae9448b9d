#include "Services/Sound/NativeAudio.h"

#include "Domain/AppError.h"
#include "Platform/Folders.h"
#include "support/FullDisk.h"
#include "support/SignedInAPI.h"
#include "support/TestClock.h"
#include "support/TestSound.h"
#include "support/Testing.h"
#include "support/Waveform.h"

#include <QDir>

#include <set>
#include <thread>

using namespace waveform;

namespace {

const QString disconnected = u"Live transcription disconnected. Please start again."_s;
const std::string ticketRoute = "POST /api/interviews/live/ticket/*";

/// A session on the desktop's sound server and the stand-in. Back-offs and time-outs pass only when a test says so.
class NativeAudioOnDesktop : public testing::Test {
protected:
    // An empty script keeps the service from speaking on its own; a test that needs speech sends
    // it or sets a script.
    NativeAudioOnDesktop() { service.setScript({}); }

    void start(bool online = true, bool recordAudio = true)
    {
        audio = std::make_shared<NativeAudio>();
        audio->onRecorded = [this](const RecordedLiveAudio &recording) { recordings << recording; };
        audio->onRecordingFailure = [this](const Phrase &) { steps << u"recording failed"_s; };
        // Only the steps start afresh. Speech and recordings add up when a test starts more than
        // one session.
        steps.clear();
        session.emplace(audio->run({
            .ticket = [this](bool online) { return api.ticket(online); },
            .online = online,
            .recordAudio = recordAudio,
            .ready = [this] { steps << u"ready"_s; },
            .reconnecting = [this] { steps << u"reconnecting"_s; },
            .onLevel = [this](int channel, double level) { levels.at(size_t(channel)) = level; },
            .receive = [this](const SpeechEvent &event) { speech << event; },
        }));
    }

    // Looks at the last step alone, so after a drop it must follow passBackOff(); before that it
    // could be content with the old "ready".
    void awaitReady() { ASSERT_EVENTUALLY(steps.endsWith(u"ready"_s)); }

    void passBackOff(Duration delay)
    {
        // Waits for a sleeper with exactly this delay. Moving the clock before the session sleeps
        // would leave it waiting, and a wrong delay fails here.
        ASSERT_EVENTUALLY(clock.hasSleeper(delay)) << delay.count();
        EXPECT_EQ(steps.last(), u"reconnecting"_s);
        clock.advance(delay);
    }

    // Gives the message the session ended with, or a fixed text if it ended normally. Exceptions
    // that are not a Failure pass through.
    QString failure()
    {
        try {
            session->result();
        } catch (const Failure &failure) {
            return failure.message();
        }
        return u"(no failure)"_s;
    }

    /// All that a socket has carried on a channel.
    static Samples heard(int channel, const standin::SocketTraffic &socket)
    {
        QByteArray bytes;
        for (const std::string &frame : socket.frames) {
            // One byte for the channel and 6400 for the samples, which cover 200 ms.
            EXPECT_EQ(frame.size(), 6401);
            if (frame[0] == channel)
                bytes += QByteArrayView(frame).sliced(1);
        }
        return fromBytes(bytes);
    }

    // Reads the newest socket only, so the count begins again at zero after a reconnection.
    Samples heard(int channel) const { return heard(channel, service.lastSocket()); }

    /// Waits for so much more audio on a channel, and gives it.
    Samples next(Duration duration, int channel = 0) const
    {
        const size_t start = heard(channel).size();
        // Milliseconds become samples: 1600 ms is 1.6 times the sample rate. Multiplying before
        // dividing keeps the fraction.
        const size_t end = start + size_t(duration.count()) * sampleRate / 1000;
        EXPECT_TRUE(waitUntil([&] { return heard(channel).size() >= end; }));
        // Read again after the wait, so the result may be longer than asked for, but it holds
        // nothing from before the call.
        const Samples all = heard(channel);
        return {all.begin() + qsizetype(start), all.end()};
    }

    void awaitTone(int channel, double hertz) const
    {
        // Each attempt takes new audio, so sound from before a change cannot spoil the measured
        // pitch for good.
        ASSERT_EVENTUALLY(std::abs(pitch(next(200ms, channel)) - hertz) < 2) << hertz;
    }

    /// In a recording of sound that never stops. Its last chunk may have been captured up to 200 ms before the end.
    static double longestSilence(const RecordedLiveAudio &recording, int channel)
    {
        const Samples samples = decoded(recording.fileURL, channel);
        // Leaves out the last 0.3 seconds: the 200 ms named above and some margin. The recording
        // must be longer than that.
        return waveform::longestSilence(std::span(samples).first(samples.size() - sampleRate * 3 / 10));
    }

    /// Whether the sound server has a stream of ours.
    static bool isCapturing() { return pactl(u"list source-outputs"_s).contains(u"Quorvanta"_s); }

    static qsizetype fileCount() { return QDir(liveRecordingsFolder()).entryList(QDir::Files).size(); }

    StandinFixture service;
    SignedInAPI api{service};
    TestClock clock;
    QStringList steps;
    QList<SpeechEvent> speech;
    QList<RecordedLiveAudio> recordings;
    std::array<double, 2> levels{};
    std::shared_ptr<NativeAudio> audio;
    // Declared last so that it is destroyed first, since its callbacks write to the members above.
    std::optional<Running<>> session;
};

} // namespace

TEST_F(NativeAudioOnDesktop, BothSidesArriveWholeOnTheirChannelsAndAreRecordedLeftAndRight)
{
    plugInSoundDevice(u"headset"_s);
    // The headset's microphone picks up what is played on the headset, so the candidate's tone
    // arrives on channel 1.
    pactl(u"set-default-source headset-microphone"_s);
    const PlayingSound interviewer(PlayingSound::speakers, {.hertz = 443});
    const PlayingSound candidate(u"headset"_s, {.hertz = 1013});
    start();
    awaitReady();

    for (const auto &[channel, hertz] : {std::pair(0, 443), std::pair(1, 1013)}) {
        awaitTone(channel, hertz);
        const Samples samples = next(1600ms, channel);
        EXPECT_NEAR(pitch(samples), hertz, 0.5);
        EXPECT_LT(roughness(samples, hertz), 0.01);
        EXPECT_NEAR(levels[size_t(channel)], 0.354, 0.01);
    }
    audio->stop();

    EXPECT_EQ(failure(), u"(no failure)"_s);
    ASSERT_EVENTUALLY(service.lastSocket().closeCode == 1001);
    EXPECT_EQ(service.lastSocket().upgrade.target, "/api/interviews/live/connect");
    // The connection request carries no credentials; the ticket follows as a text on the open
    // socket.
    EXPECT_FALSE(service.lastSocket().upgrade.header("Authorization"));
    ASSERT_EQ(recordings.size(), 1);
    const QString file = recordings[0].fileURL;
    EXPECT_EQ(probed(file, u"stream=codec_name,channels"_s), u"aac,2"_s);
    // The length stated in the file itself must agree with the reported one to 2 ms.
    EXPECT_NEAR(probed(file, u"format=duration"_s).toDouble(), recordings[0].durationSeconds, 0.002);
    EXPECT_NEAR(pitch(decoded(file, 0)), 443, 2);
    EXPECT_NEAR(pitch(decoded(file, 1)), 1013, 2);
}

TEST_F(NativeAudioOnDesktop, InARoomOnlyTheMicrophoneIsHeardAndADiscardedRecordingIsDeleted)
{
    service.setScript({{standin::ScriptLine::interviewer, "Why this company?"}});
    // Offline there is no system audio, and the microphone takes channel 0.
    start(false);
    awaitReady();
    const PlayingSound question(PlayingSound::microphone, PlayingSound::Speech{u"Why this company?"_s});
    ASSERT_EVENTUALLY(!speech.isEmpty() && speech.last().final == true);
    EXPECT_EQ(speech.last().text, u"Why this company?"_s);
    EXPECT_EQ(speech.last().channel, 0);
    // Makes the recording long enough to be kept, so that its later absence is not due to its
    // being too short.
    next(1200ms);
    EXPECT_TRUE(heard(1).empty());

    session->cancel();
    // With nobody to receive the recording, stop() has to delete the file.
    audio->onRecorded = nullptr;
    audio->stop();
    EXPECT_TRUE(recordings.isEmpty());
    EXPECT_EQ(fileCount(), 0);
}

TEST_F(NativeAudioOnDesktop, ADropIsRetriedThreeTimesWithFreshTicketsAndTheRecordingStaysOneFile)
{
    start();
    awaitReady();
    next(600ms);
    service.dropSocket();
    passBackOff(600ms);
    awaitReady();
    next(600ms);
    // The capture goes on across a reconnection; only the socket is replaced.
    EXPECT_TRUE(isCapturing());

    // "ready" has reset the count. Each of these is a failure of another kind.
    service.withholdReady(true);
    // The channel is a string where a number belongs. Such an event counts as a broken connection,
    // and the wait is 600 ms again because the count was reset.
    service.sendText(R"({"type": "speech", "channel": "0"})");
    passBackOff(600ms);
    ASSERT_EVENTUALLY(service.sockets().size() == 3 && !service.lastSocket().texts.empty());
    service.closeSocket(1011);
    passBackOff(1500ms);
    ASSERT_EVENTUALLY(service.sockets().size() == 4 && !service.lastSocket().texts.empty());
    // A service that accepts the ticket but never says "ready" is given up after 32 seconds, which
    // uses the last of the three retries.
    ASSERT_TRUE(clock.hasSleeper(32s));
    clock.advance(32s);
    ASSERT_EVENTUALLY(service.lastSocket().closeCode == 1001);
    passBackOff(3000ms);
    ASSERT_EVENTUALLY(service.sockets().size() == 5 && !service.lastSocket().texts.empty());
    service.dropSocket();

    EXPECT_EQ(failure(), disconnected);
    ASSERT_EVENTUALLY(!isCapturing());
    std::set<std::vector<std::string>> tickets;
    for (const standin::SocketTraffic &socket : service.sockets())
        tickets.insert(socket.texts);
    // The sockets' texts are their tickets. Five different sets mean that no ticket was used
    // twice.
    EXPECT_EQ(tickets.size(), 5);
    ASSERT_EQ(recordings.size(), 1);
    // The two stretches of 600 ms lie in one file, on either side of the first drop.
    EXPECT_GE(recordings[0].durationSeconds, 1.2);
    EXPECT_EQ(fileCount(), 1);
}

TEST_F(NativeAudioOnDesktop, AllThatTheServiceHeardBeforeAndAfterADropIsInTheRecording)
{
    const auto loudSeconds = [](const Samples &samples) {
        constexpr int loudestSilence = 1000;
        // Samples near a tone's zero crossings fall below the threshold and are not counted. That
        // does no harm, as both sides of the comparison are measured alike.
        return double(std::ranges::count_if(samples, [](int sample) { return std::abs(sample) > loudestSilence; }))
            / sampleRate;
    };
    const PlayingSound interviewer(PlayingSound::speakers, {.hertz = 440});
    start();
    awaitReady();
    awaitTone(0, 440);
    next(1000ms);
    // Must be read before the drop, because heard() turns to the new socket afterwards.
    double secondsHeard = loudSeconds(heard(0));
    service.dropSocket();
    passBackOff(600ms);
    awaitReady();
    next(1000ms);
    secondsHeard += loudSeconds(heard(0));
    audio->stop();

    ASSERT_EQ(recordings.size(), 1);
    EXPECT_GT(loudSeconds(decoded(recordings[0].fileURL)), secondsHeard - 0.05);
}

TEST_F(NativeAudioOnDesktop, ADropCostsTheRecordingNothingAndTheNextConnectionHearsTheGapFirst)
{
    constexpr std::array hertz{443.0, 1013.0}; // Neither fits a frame exactly, so a frame twice or missing would tell.
    const PlayingSound interviewer(PlayingSound::speakers, {.hertz = hertz[0]});
    const PlayingSound candidate(PlayingSound::microphone, {.hertz = hertz[1]});
    start();
    awaitReady();
    for (const int channel : {0, 1}) {
        awaitTone(channel, hertz[size_t(channel)]);
        next(600ms, channel);
    }
    service.dropSocket();

    // Two seconds without a connection, while the meters go on.
    ASSERT_EVENTUALLY(steps.endsWith(u"reconnecting"_s));
    // Cleared after the loss, so the levels checked below can only come from the time without a
    // connection.
    levels = {};
    const HeldFrames &held = audio->heldFrames();
    // Ten frames of 200 ms on each channel are the two seconds.
    ASSERT_EVENTUALLY(held.count(0) >= 10 && held.count(1) >= 10);
    EXPECT_GT(levels[0], 0.3);
    EXPECT_GT(levels[1], 0.3);
    passBackOff(600ms);
    awaitReady();
    // Until the held frames are gone, what the service hears is the past. Only then does one more
    // second count as live.
    ASSERT_EVENTUALLY(held.isEmpty());
    next(1000ms, 0);
    next(1000ms, 1);
    audio->stop();

    const std::vector<standin::SocketTraffic> sockets = service.sockets();
    ASSERT_EQ(sockets.size(), 2);
    for (const int channel : {0, 1}) {
        // The second connection hears all of the gap, then what came live: one unbroken tone, nothing twice. What the
        // first had already handed to the system when the service went away is gone with it: on a busy machine that
        // can be a frame or two, so the join of the two is not held to the same.
        const Samples after = heard(channel, sockets[1]);
        // Two seconds of gap and one second of live sound.
        EXPECT_GE(after.size(), 3 * sampleRate);
        EXPECT_LT(roughness(after, hertz[size_t(channel)]), 0.01) << channel;
        EXPECT_FALSE(heard(channel, sockets[0]).empty());
    }
    ASSERT_EQ(recordings.size(), 1);
    for (const int channel : {0, 1}) {
        EXPECT_LT(longestSilence(recordings[0], channel), 0.2) << channel;
        EXPECT_NEAR(pitch(decoded(recordings[0].fileURL, channel)), hertz[size_t(channel)], 2);
    }
}

TEST_F(NativeAudioOnDesktop, AMainThreadThatStallsCostsTheRecordingNothingThoughTheServiceGivesUpMeanwhile)
{
    const PlayingSound interviewer(PlayingSound::speakers, {.hertz = 443});
    const PlayingSound candidate(PlayingSound::microphone, {.hertz = 1013});
    start();
    awaitReady();
    awaitTone(0, 443);
    awaitTone(1, 1013);
    {
        // Drops the socket one second into the stall, while this thread sleeps and cannot react.
        // The thread joins at the end of the block.
        const std::jthread givingUp([this] {
            std::this_thread::sleep_for(1s);
            service.dropSocket();
        });
        std::this_thread::sleep_for(5s); // The stall.
    }
    ASSERT_EVENTUALLY(steps.endsWith(u"reconnecting"_s));
    const HeldFrames &held = audio->heldFrames();
    const size_t heldAfterStall = held.count(0);
    // Five more frames are one second of sound captured after the stall, so capture has outlived
    // it.
    ASSERT_EVENTUALLY(held.count(0) >= heldAfterStall + 5);
    audio->stop();

    ASSERT_EQ(recordings.size(), 1);
    // The whole stall has to be in the file, though nothing ran on the main thread meanwhile.
    EXPECT_GE(recordings[0].durationSeconds, 5);
    for (const int channel : {0, 1})
        EXPECT_LT(longestSilence(recordings[0], channel), 0.2) << channel;
}

TEST_F(NativeAudioOnDesktop, AnErrorEventOrAnotherWindowEndsTheSessionAtOnce)
{
    // Four ways for the service to end a session for good. A text in "error" or "message" is shown
    // as it is, while an empty "error" still ends the session, with the general message.
    const std::pair<std::function<void()>, QString> endings[] = {
        {[&] { service.closeSocket(4001); }, u"Live transcription started in another window; this session stopped."_s},
        {[&] { service.sendText(R"({"type": "speech", "error": "No credit left"})"); }, u"No credit left"_s},
        {[&] { service.sendText(R"({"type": "error", "message": "Busy", "code": "x"})"); }, u"Busy"_s},
        {[&] { service.sendText(R"({"error": ""})"); }, disconnected},
    };
    for (const auto &[end, message] : endings) {
        start(true, false);
        awaitReady();
        end();
        EXPECT_EQ(failure(), message);
        // Exactly one step: a retry would have added "reconnecting".
        EXPECT_THAT(steps, testing::ElementsAre(u"ready"_s));
        ASSERT_EVENTUALLY(!isCapturing());
    }
    EXPECT_EQ(fileCount(), 0);
}

TEST_F(NativeAudioOnDesktop, WhatItDoesNotKnowIsIgnoredAndSpeechMayComeBeforeReady)
{
    service.withholdReady(true);
    start();
    ASSERT_EVENTUALLY(!service.lastSocket().texts.empty());
    service.sendSpeech(0, "early");
    service.withholdReady(false);
    awaitReady();
    // None of these may end the session or count as speech: a second "ready" with extra fields, an
    // error event with an empty message, a type in the wrong case and an "error" that is null.
    for (const char *message : {R"({"type": "ready", "more": {}})", R"({"type": "error", "message": ""})",
             R"({"type": "Speech", "text": "no"})", R"({"error": null})"})
        service.sendText(message);
    service.sendBinary("noise");
    service.sendSpeech(1, "late");

    ASSERT_EVENTUALLY(speech.size() == 2);
    EXPECT_EQ(speech[0].text, u"early"_s);
    EXPECT_EQ(speech[1].text, u"late"_s);
    // Beyond the 32 seconds allowed for "ready", so a time-out still running after "ready" would
    // show here as a reconnection.
    clock.advance(40s);
    next(400ms);
    EXPECT_THAT(steps, testing::ElementsAre(u"ready"_s));
}

TEST_F(NativeAudioOnDesktop, ARefusedTicketIsFinalAndABusyServiceIsAskedAgain)
{
    service.replaceNext(ticketRoute, standin::Reply::refusal(403, "No plan"));
    start();
    EXPECT_EQ(failure(), u"No plan"_s);
    EXPECT_TRUE(steps.isEmpty());

    // The replies are used up in this order: 408, 429 and 500 each lead to a wait, and 503 meets
    // the last attempt and becomes the result.
    for (const int status : {408, 429, 500, 503})
        service.replaceNext(ticketRoute, standin::Reply::refusal(status, "Busy"));
    start();
    for (const Duration delay : {600ms, 1500ms, 3000ms})
        passBackOff(delay);
    EXPECT_THAT([&] { session->result(); }, testing::Throws<AppError>(testing::Property(&AppError::status, 503)));
}

TEST_F(NativeAudioOnDesktop, StoppingWhileItWaitsIsNoFailureAndAsksForNothingMore)
{
    service.withholdReady(true);
    start();
    ASSERT_EVENTUALLY(!service.lastSocket().texts.empty());
    audio->stop();
    EXPECT_EQ(failure(), u"(no failure)"_s);

    service.replaceNext(ticketRoute, standin::Reply::refusal(503, "Busy"));
    start();
    ASSERT_EVENTUALLY(clock.hasSleeper(600ms));
    audio->stop();
    // The back-off would end now. The stopped session must not wake and ask for another ticket.
    clock.advance(600ms);
    EXPECT_EQ(failure(), u"(no failure)"_s);
    // One request for each of the two sessions.
    EXPECT_EQ(service.requestCount(ticketRoute), 2);
}

TEST_F(NativeAudioOnDesktop, APeerThatStopsReadingCausesAReconnection)
{
    start(true, false);
    awaitReady();
    service.stallSockets(true);
    // The wait is long and in real time, because the system's own socket buffers take in audio for
    // a while before sending stalls.
    ASSERT_TRUE(waitUntil([&] { return steps.endsWith(u"reconnecting"_s); }, 120s));

    service.stallSockets(false);
    passBackOff(600ms);
    awaitReady();
    next(400ms);
}

TEST_F(NativeAudioOnDesktop, APeerThatStopsReadingWhileItCatchesUpCausesAReconnection)
{
    start(true, false);
    awaitReady();
    service.dropSocket();
    ASSERT_EVENTUALLY(audio->heldFrames().count(0) >= 10);
    // Stalled before the reconnection, so the new socket gets stuck while held frames are still on
    // their way.
    service.stallSockets(true);
    passBackOff(600ms);
    awaitReady();
    ASSERT_TRUE(waitUntil([&] { return steps.endsWith(u"reconnecting"_s); }, 120s));

    service.stallSockets(false);
    passBackOff(600ms);
    awaitReady();
    // Once the service reads again, what was held must drain completely before live audio is
    // measured.
    ASSERT_EVENTUALLY(audio->heldFrames().isEmpty());
    next(400ms);
}

TEST_F(NativeAudioOnDesktop, AMainThreadThatStallsDoesNotPassForAStalledNetwork)
{
    // Five seconds at ten frames a second make 50 frames, comfortably more than 40.
    constexpr size_t moreThanTheQueueHolds = 40;
    start(true, false);
    awaitReady();
    const size_t before = service.lastSocket().frames.size();
    std::this_thread::sleep_for(5s); // The stall: two channels capture ten frames a second.

    // A closed socket ends the wait too, so that case fails at the next check and not by running
    // out of time.
    ASSERT_EVENTUALLY(
        !service.lastSocket().open || service.lastSocket().frames.size() > before + moreThanTheQueueHolds);
    EXPECT_TRUE(service.lastSocket().open);
    EXPECT_FALSE(steps.contains(u"reconnecting"_s));
}

TEST_F(NativeAudioOnDesktop, FollowsTheDefaultDevices)
{
    start();
    awaitReady();
    plugInSoundDevice(u"headset"_s);
    const PlayingSound tone(u"headset"_s, {.hertz = 700});

    pactl(u"set-default-sink headset"_s);
    // A new default output is followed without a reconnection, and the microphone stays silent
    // because its default has not changed yet.
    awaitTone(0, 700);
    EXPECT_EQ(levels[1], 0);

    pactl(u"set-default-source headset-microphone"_s);
    // A new default microphone, in contrast, costs one reconnection with the first back-off.
    passBackOff(600ms);
    awaitReady();
    awaitTone(1, 700);
}

TEST_F(NativeAudioOnDesktop, LosingTheSoundServerEndsInAMessageAndKeepsTheRecording)
{
    const PlayingSound interviewer(PlayingSound::speakers, {.hertz = 440});
    start();
    awaitReady();
    awaitTone(0, 440);
    next(1200ms);
    stopSoundServer();
    // Each retry finds no sound server either. After the third the session ends with the message
    // about sound, not the one about the connection.
    for (const Duration delay : {600ms, 1500ms, 3000ms})
        passBackOff(delay);

    EXPECT_EQ(failure(), u"The sound server is unavailable. Check your sound settings and try again."_s);
    ASSERT_EQ(recordings.size(), 1);
    EXPECT_NEAR(pitch(decoded(recordings[0].fileURL)), 440, 2);
}

TEST_F(NativeAudioOnDesktop, ARecorderThatCannotStartOrGoOnIsReportedAndTranscriptionContinues)
{
    // A plain file stands where the recordings folder belongs, so the folder cannot be created and
    // the recorder cannot start.
    QFile obstacle(dataFolder() + u"/LiveRecordings"_s);
    ASSERT_TRUE(obstacle.open(QIODevice::WriteOnly));
    start();
    ASSERT_EVENTUALLY(steps.size() == 2);
    next(400ms);
    EXPECT_THAT(steps, testing::ElementsAre(u"ready"_s, u"recording failed"_s));
    audio->stop();
    // Must be gone before the second session, which needs the folder to begin recording.
    obstacle.remove();

    const PlayingSound interviewer(PlayingSound::speakers, {.hertz = 440});
    start();
    awaitReady();
    // Gives the recorder something worth keeping before the disk fills up.
    next(3000ms);
    const FullDisk disk(1);
    ASSERT_EVENTUALLY(steps.endsWith(u"recording failed"_s));
    next(400ms);
    audio->stop();
    // "ready" and a single failure, though audio went on arriving after the disk was full.
    EXPECT_EQ(steps.size(), 2);
    // The first session had no recorder and gave nothing; the one recording is what the second
    // wrote before the disk was full.
    EXPECT_EQ(recordings.size(), 1);
}
