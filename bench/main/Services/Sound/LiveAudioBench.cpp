#include "Services/Sound/HeldFrames.h"
#include "Services/Sound/LiveAudioRecorder.h"
#include "Services/Sound/NativeAudio.h"
#include "Services/Sound/PCMSource.h"
#include "support/Measure.h"
#include "support/SignedInAPI.h"
#include "support/TestSound.h"
#include "support/Testing.h"
#include "support/Waveform.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QRandomGenerator>

#include <thread>

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr int deviceRate = 48'000;
constexpr auto deviceBlock = 20ms;
constexpr auto frameLength = 200ms;

/// A recorded session against the stand-in, ready once it is made.
class LiveSession {
public:
    // The constructor blocks until the first "ready", so callers can act on a live connection at
    // once. The callbacks hold `this`, so the object must stay where it was made.
    LiveSession(bool online, standin::Options options) : service(std::move(options))
    {
        m_run.start(m_audio->run({
            .ticket = [this](bool online) { return m_api.ticket(online); },
            .online = online,
            .recordAudio = true,
            .ready = [this] { ++connections; },
            .onLevel = [](int, double) {},
            .receive = [](const SpeechEvent &) {},
        }));
        if (!waitUntil([this] { return connections > 0; }))
            throw std::runtime_error("The session did not start.");
    }
    ~LiveSession() { m_audio->stop(); }

    const NativeAudio &audio() const { return *m_audio; }

    StandinFixture service;
    // Counts each "ready", reconnections included, which lets a scenario wait for a given
    // connection by number.
    int connections = 0;

private:
    SignedInAPI m_api{service};
    std::shared_ptr<NativeAudio> m_audio = std::make_shared<NativeAudio>();
    TaskSlot m_run;
};

/// Unlike waitUntil, this sleeps between events.
void runEventLoopFor(Duration duration)
{
    // Sleeping matters where processor time is measured, since polling would be charged to the
    // audio code.
    QEventLoop loop;
    QTimer::singleShot(duration, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

/// Plays the part of a sound card that started at `start`: each block is handed over when its last sample is due.
void feedDevice(const std::stop_token &stop, const QString &pipe, Instant start)
{
    // At 48,000 Hz a block is 960 samples, and 500 Hz fits exactly ten cycles into it, so repeated
    // blocks join without a jump.
    const waveform::Samples block = waveform::tone(500, std::chrono::duration<double>(deviceBlock).count(), deviceRate);
    QFile device(pipe);
    // On Linux, opening a pipe for both reading and writing does not wait for a reader, and
    // without buffering each block leaves at its due time.
    device.open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    // Due times are counted from `start`, not from the last wake-up, so one late block does not
    // delay all that follow.
    for (Instant due = start + deviceBlock; !stop.stop_requested(); due += deviceBlock) {
        std::this_thread::sleep_until(due);
        device.write(reinterpret_cast<const char *>(block.data()), qint64(std::span(block).size_bytes()));
    }
}

} // namespace

// From the instant of a frame's last sample, through the sound server, to the peer having read it.
SCENARIO(LiveAudioLatency)
{
    constexpr qsizetype frames = 200;
    const QTemporaryDir folder;
    const QString pipe = folder.filePath(u"microphone"_s);
    const QString device = pactl(
        u"load-module module-pipe-source source_name=timed file=%1 rate=%2 channels=1"_s.arg(pipe).arg(deviceRate));
    pactl(u"set-default-source timed"_s);
    {
        LiveSession session(false, {});
        const Instant start = SteadyClock::now();
        // Declared after the session, the thread is stopped and joined before the session is torn
        // down.
        const std::jthread card(feedDevice, pipe, start);
        QList<double> delays;
        const auto noteArrivals = [&] {
            for (const auto arrived = std::ssize(session.service.lastSocket().frames); delays.size() < arrived;) {
                // The number of delays noted so far is the index of the next frame. Frame 2 covers
                // 400 to 600 ms, so if it is seen at 625 ms its delay is 25 ms.
                const Instant lastSample = start + (delays.size() + 1) * frameLength;
                delays << std::chrono::duration<double, std::milli>(SteadyClock::now() - lastSample).count();
            }
            return delays.size() >= frames;
        };
        // The 200 frames last 40 s and the wait allows 80 s. On a timeout the figure is NaN, not a
        // percentile of a partial set.
        const bool isComplete = waitUntil(noteArrivals, 2 * frames * frameLength);
        report(u"A frame reaches the peer after its last sample (p99)"_s, isComplete ? percentile(delays, 0.99) : NAN,
            40, u"ms"_s);
    }
    pactl(u"set-default-source microphone"_s);
    pactl(u"unload-module "_s + device);
}

// A minute in which the service is not there for the frames, and the catching up once it is.
SCENARIO(LiveAudioThroughAnOutage)
{
    constexpr double mebibyte = 1 << 20;
    const PlayingSound interviewer(PlayingSound::speakers, {.hertz = 443});
    const PlayingSound candidate(PlayingSound::microphone, {.hertz = 1013});
    LiveSession session(true, {});
    const HeldFrames &held = session.audio().heldFrames();
    // This must come before the drop, or a quick reconnection could be answered with "ready" and
    // end the outage early.
    session.service.withholdReady(true);
    session.service.dropSocket();
    const Instant dropped = monotonicNow();
    const auto runUntil = [&](Duration sinceDrop) {
        // Waits are measured from the drop, so time spent between them is not added. The floor of
        // zero covers a moment already past.
        runEventLoopFor(std::max(sinceDrop - elapsedSince(dropped), 0ms));
    };
    runUntil(20s);
    // By the 20th second the 15 s held for each channel have filled up, so later growth would mean
    // that old frames are not let go.
    const double full = ownMemoryMiB();
    runUntil(60s);
    report(u"Frames held through a 60-second outage"_s, double(held.size()) / mebibyte, 1, u"MiB"_s);
    report(u"Memory growth from its 20th second to its 60th"_s, ownMemoryMiB() - full, 0.5, u"MiB"_s);

    const size_t fifteenSeconds = 2 * HeldFrames::framesPerChannel;
    session.service.withholdReady(false);
    const double seconds = millisecondsOf([&] {
        if (!waitUntil([&] { return session.service.lastSocket().frames.size() >= fifteenSeconds; }, 30s))
            throw std::runtime_error("The held frames did not arrive.");
    }) / 1000;
    report(u"15 s held on each channel reach the peer after \"ready\""_s, seconds, 8, u"s"_s);
}

// The stand-in runs in this process too, so the figure errs on the high side.
SCENARIO(LiveAudioProcessorUse)
{
    constexpr auto period = 20s;
    const QString talk = u"Tell me about a project that you are proud of, and what you would do differently. "_s;
    const PlayingSound interviewer(PlayingSound::speakers, PlayingSound::Speech{talk.repeated(10)});
    const PlayingSound candidate(PlayingSound::microphone, PlayingSound::Speech{talk.repeated(10), u"en-us"_s});
    const LiveSession session(true, {.keepsTraffic = false});

    const double before = cpuSeconds();
    runEventLoopFor(period);
    // For example, 0.4 s of processor time over the 20 s period is 2 percent of one core.
    report(
        u"Two channels with recording, share of one core"_s, 100 * (cpuSeconds() - before) / period.count(), 3, u"%"_s);
}

// Growth is of the heap and stacks: the share of the libraries moves as other programs come and go.
SCENARIO(LiveAudioWithAStalledPeer)
{
    LiveSession session(true, {.keepsTraffic = false});
    session.service.stallSockets(true);
    const auto memoryAtConnection = [&](int number) {
        return waitUntil([&] { return session.connections >= number; }, 2min) ? ownMemoryMiB() : NAN;
    };
    // The baseline is the second connection, so the first reconnection's one-time costs are left
    // out and the sixth is four reconnections on. A timeout gives NaN, which carries into the
    // difference.
    const double settled = memoryAtConnection(2);
    report(u"Memory growth over four reconnections to a peer that does not read"_s, memoryAtConnection(6) - settled, 1,
        u"MiB"_s);
}

SCENARIO(LiveAudioForTwoHours)
{
    // The recorder reads this clock instead of the real one, so two hours pass as fast as the
    // audio can be processed. It is atomic so that reading it from another thread is sound.
    std::atomic<Instant> now;
    const auto recorder = await(LiveAudioRecorder::start(true, [&] { return now.load(); }));
    const PCMSource::Outputs outputs{.sink = [](const QByteArray &) {}, .recorder = recorder};
    std::array sources{PCMSource(0, outputs), PCMSource(1, outputs)};

    // Noise is what the encoder finds hardest to make small.
    std::vector<float> noise(deviceRate * frameLength / 1s);
    std::ranges::generate(noise, [] { return float(QRandomGenerator::global()->bounded(0.5) - 0.25); });
    const auto feed = [&](Duration duration) {
        for (; duration > 0ms; duration -= frameLength) {
            // The clock moves first, then both channels get their 200 ms, and then the recorder
            // writes what is due. Five minutes take 1,500 such rounds.
            now = now.load() + frameLength;
            for (PCMSource &source : sources)
                source.consume(noise, deviceRate);
            recorder->writeDue();
        }
    };

    // Five minutes let buffers reach their working size, so that the growth measured afterwards
    // comes from the length of the recording.
    feed(5min);
    const double settled = ownMemoryMiB();
    feed(115min);
    report(u"Memory growth over two hours of recording"_s, ownMemoryMiB() - settled, 2, u"MiB"_s);

    std::optional<RecordedLiveAudio> recording;
    report(u"Finishing that recording"_s, millisecondsOf([&] { recording = recorder->finish(); }), 250, u"ms"_s);
    report(u"Its size"_s, double(QFileInfo(recording.value().fileURL).size()) / (1 << 20), 100, u"MiB"_s);
    const double duration = waveform::probed(recording->fileURL, u"format=duration"_s).toDouble();
    // 7,200 s is the 5 and 115 minutes fed above. A gap or doubled audio in the file would show up
    // here.
    report(u"Its duration, off from two hours by"_s, std::abs(duration - 7200), 0.5, u"s"_s);
}
