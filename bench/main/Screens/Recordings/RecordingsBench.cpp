/*
 * Three scenarios cover the recordings page: a poll that replaces a list of 2,000, playback beside
 * a 90-minute transcript, and the import of a file of the largest size. The first two share
 * RecordingsWindow, whose test clock lets a scenario set off the poll itself. Besides times they
 * check what must stay as it was, such as the selection, the scroll position and the widgets
 * already built. The import uses no window and watches memory and the main thread instead.
 */
#include "Core/Json.h"
#include "Data/RecordingAudioFiles.h"
#include "Data/Requests.h"
#include "Design/Kit.h"
#include "Domain/InterviewRecording.h"
#include "Domain/RecordingAudio.h"
#include "Platform/Files.h"
#include "Screens/Recordings/RecordingsModel.h"
#include "Screens/Recordings/RecordingsScreen.h"
#include "Services/DesktopAPI/DesktopAPI.h"
#include "support/Measure.h"
#include "support/SeparateStandin.h"
#include "support/TestClock.h"
#include "support/Views.h"
#include "support/WorkspaceFixture.h"

#include <QTemporaryDir>

namespace {

constexpr int recordingCount = 2000;
constexpr int transcriptMinutes = 90;
constexpr double frameMilliseconds = 16;
const std::string listRoute = "GET /api/interview-recordings";

// Two rounds differ only in the progress of recording 0, which is 10 + round; the other 1,999 are
// equal, so a poll gives no reason to touch their cards.
QList<InterviewRecording> manyRecordings(int round)
{
    QList<InterviewRecording> recordings;
    for (int number = 0; number < recordingCount; ++number) {
        // The dates run backwards, one day for each number: recording 0 is of 2026-12-01 and
        // recording 31 of 2026-10-31.
        recordings.append({
            .id = u"r%1"_s.arg(number),
            .title = u"Interview %1"_s.arg(number),
            .filename = u"interview-%1.m4a"_s.arg(number),
            .fileSize = 1'500'000,
            // One stays in flight, so that the list is polled; it moves on with each round.
            .status = number == 0 ? u"transcribing"_s : u"completed"_s,
            .progress = number == 0 ? 10 + round : 100,
            .durationSeconds = 1800,
            .createdAt = QDate(2026, 12, 1).addDays(-number).toString(u"yyyy-MM-dd"_s) + u"T10:00:00Z"_s,
        });
    }
    return recordings;
}

/// A transcript of the length of a long interview: a line every four seconds.
QString longTranscript()
{
    QString transcript;
    // 5,400 seconds in steps of four make 1,350 lines. Second 64 gives "[01:04] Interviewer",
    // since 64 is divisible by 8; the last, 5,396, gives "[89:56] Candidate", as minutes are not
    // carried into hours.
    for (int second = 0; second < transcriptMinutes * 60; second += 4) {
        transcript +=
            u"**[%1:%2] %3:** Could you walk me through how you would design the settlement of payment %4?\n\n"_s
                .arg(second / 60, 2, 10, QChar(u'0'))
                .arg(second % 60, 2, 10, QChar(u'0'))
                .arg(second % 8 == 0 ? u"Interviewer"_s : u"Candidate"_s)
                .arg(second);
    }
    return transcript;
}

struct RecordingsWindow : WorkspaceFixture {
    RecordingsWindow()
    {
        service.replaceAlways(listRoute, listOfRound(0));
        model = std::make_shared<RecordingsModel>(app);
        window.emplace(recordingsPage(model.get()).owning(model->holdForView()), QSize(1180, 760));
        // Both conditions are needed: the first says that the model has the list, the second that
        // the window shows cards of it.
        if (!waitUntil([&] {
                return model->recordings.items().value().size() == recordingCount && window->find(u"Interview 5"_s);
            }))
            throw std::runtime_error(
                u"The recordings were not listed: %1 of them, %2"_s.arg(model->recordings.items().value().size())
                    .arg(model->errorMessage.value()())
                    .toStdString());
    }

    /// The reply of the stand-in to the poll of `round`, made before anything is measured: encoding it is the
    /// service's work, not the window's.
    static standin::Reply listOfRound(int round)
    {
        return standin::Reply::json(json::encode(manyRecordings(round)).toStdString());
    }

    /// Lets the 6 s poll run once, with a list of the next round, and gives the milliseconds to apply and paint it.
    double poll(int round, standin::Reply list)
    {
        // The new list and the hold are in place before the clock moves, so that the request of
        // this poll gets this list and waits for its release.
        service.replaceAlways(listRoute, std::move(list));
        const auto reply = service.holdNext(listRoute);
        if (!waitUntil([&] { return clock.hasSleeper(RecordingPolls::listInterval); }))
            throw std::runtime_error("The list is not polled.");
        // Advanced only after the wait above has seen a sleeper of this interval; the poll then
        // comes due without six real seconds passing.
        clock.advance(RecordingPolls::listInterval);
        if (!waitUntil([&] { return reply.reached(); }))
            throw std::runtime_error("The poll asked for nothing.");
        return millisecondsOf([&] {
            reply.release();
            // Recording 0 comes first and carries the round in its progress. The round must differ
            // from the one already shown, or this would be true before the reply is applied.
            if (!waitUntil([&] { return model->recordings.items().value().first().progress == 10 + round; }))
                throw std::runtime_error("The poll changed nothing.");
            ui::settle();
            QCoreApplication::sendPostedEvents();
        });
    }

    // Declared before the model, so that the clock is there when the constructor creates the model
    // and is still there when the model is destroyed.
    TestClock clock;
    std::shared_ptr<RecordingsModel> model;
    std::optional<WindowDriver> window;
};

} // namespace

SCENARIO(RecordingsPollALongList)
{
    RecordingsWindow screen;
    const int chosen = 3;
    screen.model->select(u"r%1"_s.arg(chosen));
    if (!waitUntil([&] { return screen.window->find(u"Tag"_s); }))
        throw std::runtime_error("The detail did not open.");
    // A card of the list that is in sight beside the detail. An open popover hides the rest from the driver.
    int next = 0;
    // Takes the lowest number, other than the chosen one, whose title the driver finds, and gives
    // up after number 60.
    while (next == chosen || !screen.window->find(u"Interview %1"_s.arg(next))) {
        if (++next > 60)
            throw std::runtime_error("No card is in sight.");
    }
    const QString watched = u"Interview %1"_s.arg(next);
    // Kept for comparison by address after the polls: the same pointer means that the card was not
    // replaced. Its bounds are kept to tell whether the list scrolled.
    const QWidget *card = screen.window->find(watched);
    const QRect before = screen.window->boundsOf(watched);
    // The popover stays open through all nine polls, since one of the results is whether it
    // survives them.
    screen.window->click(u"Tag"_s);
    if (!waitUntil([&] { return screen.window->find(u"Recording Tags"_s); }))
        throw std::runtime_error("The tag popover did not open.");

    std::vector<standin::Reply> lists;
    for (int round = 1; round <= 9; ++round)
        lists.push_back(RecordingsWindow::listOfRound(round));
    QList<double> polls;
    const StallMeter stalls;
    // Each prepared list is moved out and so serves one round; round 1 uses index 0.
    for (int round = 1; round <= 9; ++round)
        polls.append(screen.poll(round, std::move(lists[size_t(round) - 1])));
    // Read before the popover is closed, so that the closing does not count as a stall of the
    // polls.
    const double longestStall = stalls.longestMilliseconds();

    const bool kept =
        screen.window->find(u"Recording Tags"_s) && screen.model->selectedRecordingID.value() == u"r%1"_s.arg(chosen);
    // Closed only after its survival was noted, and before the card is looked up again, which an
    // open popover would prevent.
    screen.model->showTagEditor = false;
    ui::settle();
    report("Recordings: 2,000 replaced by the poll, reply to paint, median", percentile(polls, 0.5), 50, "ms");
    report("Recordings: 2,000 replaced by the poll, longest stall of the main thread", longestStall, 50, "ms");
    report("Recordings: unchanged cards rebuilt by the poll", screen.window->find(watched) == card ? 0 : 1, 0, "cards");
    report("Recordings: scroll moved by the poll", std::abs(screen.window->boundsOf(watched).top() - before.top()), 0,
        "pt");
    report("Recordings: selection or popover lost by the poll", kept ? 0 : 1, 0, "");
}

SCENARIO(RecordingsPlayBesideALongTranscript)
{
    RecordingsWindow screen;
    const QString transcript = longTranscript();
    screen.model->select(u"r3"_s);
    // The transcript is put straight into the store and the player gets a duration by hand, so the
    // scenario needs neither a request for the text nor an audio file.
    screen.model->recordings.store.patch(
        u"r3"_s, [&](InterviewRecording &recording) { recording.transcript = transcript; });
    screen.model->transcriptViewMode = TranscriptViewMode::transcript;
    screen.model->player.duration = transcriptMinutes * 60;
    ui::settle();
    // The first line of the transcript serves as the marker: if the same widget is found at the
    // end, the text was not built anew.
    const QWidget *text =
        screen.window->find(u"Could you walk me through how you would design the settlement of payment 0?"_s);

    QList<double> frames;
    const StallMeter stalls;
    // 240 ticks of a quarter second stand for one minute of playback, from 0 to 59.75 seconds.
    for (int tick = 0; tick < 240; ++tick) {
        frames.append(millisecondsOf([&] {
            screen.model->player.currentTime = tick * 0.25;
            screen.model->player.playing = true;
            // 24 ticks are six seconds of playback, the interval of the poll. The patch changes
            // recording 0 while recording 3 is shown, so the transcript should not be affected.
            if (tick % 24 == 0)
                screen.model->recordings.store.patch(
                    u"r0"_s, [&](InterviewRecording &recording) { recording.progress = tick; });
            ui::settle();
            QCoreApplication::sendPostedEvents();
        }));
    }
    report("Recordings: player tick and polls beside a 90-minute transcript, p99", percentile(frames, 0.99),
        frameMilliseconds, "ms");
    report("Recordings: the transcript laid out again by them",
        screen.window->find(u"Could you walk me through how you would design the settlement of payment 0?"_s) == text
            ? 0
            : 1,
        0, "times");
}

SCENARIO(RecordingsImportALargeFile)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath(u"interview.m4a"_s);
    writeFile(file, QByteArray(maximumRecordingBytes, 's'));
    SeparateStandin service(folder.filePath(u"standin.env"_s));
    DesktopAPI api(false);
    service.signIn(api);

    // Both meters start after the file is written and the sign-in is done, so the buffer that
    // filled the file is not part of the result.
    const PeakMemoryMeter memory;
    const StallMeter stalls;
    // What an import does: stage a private copy, then send it.
    const PreparedRecordingAudio staged = await(RecordingAudioFiles::shared().prepare(file));
    // The owner comes from the session, which exists only after signIn(). The progress reports are
    // accepted and dropped.
    await(api.repository.uploadRecording({.file = staged.file,
        .title = u"Interview"_s,
        .requestID = newUUID(),
        .ownerID = api.session->user.id,
        .progress = [](UploadProgress) {}}));
    RecordingAudioFiles::shared().remove(staged);

    // The limit is far below the size of the file, so an import that read it whole into memory
    // would exceed it.
    report("Recordings: importing 100 MiB, memory added", memory.addedMiB(), 16, "MiB");
    report("Recordings: importing 100 MiB, longest stall of the main thread", stalls.longestMilliseconds(),
        frameMilliseconds, "ms");
}
