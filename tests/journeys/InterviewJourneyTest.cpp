// One interview from end to end: the built program on the test desktop, hearing real sound and speaking to the
// stand-in. Nothing reaches into the program: it is read and worked as a screen reader would.

#include "support/RunningProgram.h"
#include "support/ScratchFolder.h"
#include "support/ScreenReader.h"
#include "support/TestSound.h"
#include "support/Testing.h"
#include "support/Waveform.h"

#include <QDirIterator>

#define ASSERT_SHOWN(window, words) \
    ASSERT_EVENTUALLY(reader.shows(window, words)) << reader.texts(window).join(" | ").toStdString()

using standin::ScriptLine;

namespace {

const QString mainWindow = u"Quorvanta"_s;
const QString teleprompter = u"Quorvanta Teleprompter"_s;
const std::string uploadRoute = "POST /api/interview-recordings";

// The stand-in knows these two questions, and its hint for each holds the words beside it.
const QString firstQuestion = u"Could you tell me about yourself?"_s;
const QString firstHint = u"Six years of backend work"_s;
const QString secondQuestion = u"What is the hardest technical problem you have solved?"_s;
const QString secondHint = u"no duplicate payouts"_s;
const QString myAnswer = u"I have been a backend engineer for six years."_s;

bool isLoud(std::span<const qint16> samples)
{
    constexpr int loudestSilence = 1500;
    return std::ranges::any_of(samples, [](int sample) { return std::abs(sample) > loudestSilence; });
}

/// Who speaks in turn in a recording, which has the interviewer on the left and the candidate on the right. A moment
/// in which both are heard is nobody's turn, so sound that leaked into the other channel leaves no turns at all.
QList<ScriptLine::Speaker> turnsIn(const QString &recording)
{
    constexpr size_t moment = waveform::sampleRate / 5;
    const waveform::Samples left = waveform::decoded(recording, 0);
    const waveform::Samples right = waveform::decoded(recording, 1);
    QList<ScriptLine::Speaker> turns;
    for (size_t start = 0; start + moment <= left.size(); start += moment) {
        const bool isLeft = isLoud(std::span(left).subspan(start, moment));
        const auto speaker = isLeft ? ScriptLine::interviewer : ScriptLine::candidate;
        if (isLeft != isLoud(std::span(right).subspan(start, moment)) && !turns.endsWith(speaker))
            turns.append(speaker);
    }
    return turns;
}

struct InterviewJourneyOnDesktop : testing::Test {
    void signIn(const std::string &email)
    {
        reader.enter(mainWindow, "name@example.com", QString::fromStdString(email));
        ASSERT_EVENTUALLY(!service.codeSentTo(email).empty());
        reader.enter(mainWindow, "Enter 6-digit code", QString::fromStdString(service.codeSentTo(email)));
    }

    void startInterview()
    {
        reader.press(mainWindow, "Interview Prompt");
        reader.press(mainWindow, "Start Live & Record");
        reader.press(mainWindow, "Consent confirmed, start");
        waitUntilHeard();
    }

    /// Both channels reach the service, so nothing that is said from now on is missed.
    void waitUntilHeard()
    {
        const auto isSending = [this](ScriptLine::Speaker channel) {
            const standin::SocketTraffic socket = service.lastSocket();
            return socket.open
                && std::ranges::any_of(socket.frames, [=](const auto &frame) { return frame[0] == channel; });
        };
        ASSERT_EVENTUALLY(isSending(ScriptLine::interviewer) && isSending(ScriptLine::candidate));
        ASSERT_SHOWN(mainWindow, "REC ");
    }

    /// The stand-in recognises no speech: it transcribes the next sound on that channel as these words. On an
    /// overloaded machine the audio can back up until the program reconnects; what was lost that way is said again.
    void speak(ScriptLine::Speaker speaker, const QString &words)
    {
        constexpr int mostAttempts = 3;
        const QString sink = speaker == ScriptLine::interviewer ? PlayingSound::speakers : PlayingSound::microphone;
        for (int attempt = 0; attempt < mostAttempts && !reader.shows(mainWindow, words); ++attempt) {
            ASSERT_NO_FATAL_FAILURE(waitUntilHeard());
            const size_t connections = service.sockets().size();
            service.setScript({{speaker, words.toStdString()}});
            const PlayingSound voice(sink, PlayingSound::Speech{words});
            ASSERT_EVENTUALLY(voice.isOver());
            ASSERT_EVENTUALLY(reader.shows(mainWindow, words) || service.sockets().size() > connections)
                << reader.texts(mainWindow).join(" | ").toStdString();
        }
        ASSERT_SHOWN(mainWindow, words);
    }

    void expectHintInBothWindows(const QString &question, const QString &hint)
    {
        ASSERT_SHOWN(mainWindow, hint);
        ASSERT_SHOWN(teleprompter, hint);
        EXPECT_TRUE(reader.shows(teleprompter, question));
    }

    QList<ScriptLine::Speaker> turnsInUpload()
    {
        const std::string audio = service.lastRequest(uploadRoute).formPart("file").value().content;
        return turnsIn(scratch.write("upload.m4a", QByteArray::fromStdString(audio)));
    }

    /// Empty if there is none.
    static QString keptRecording(const RunningProgram &program)
    {
        return QDirIterator(program.profile(), {u"*.m4a"_s}, QDir::Files, QDirIterator::Subdirectories).next();
    }

    static bool keepsRecording(const RunningProgram &program) { return !keptRecording(program).isEmpty(); }

    StandinFixture service;
    ScreenReader reader;
    ScratchFolder scratch;
};

/// Quit, and the two ways in which a log-out ends a program.
enum class Ending { quit, terminated, displayLost };

struct InterviewEndingOnDesktop : InterviewJourneyOnDesktop, testing::WithParamInterface<Ending> {
    static void end(RunningProgram &program)
    {
        if (GetParam() == Ending::quit)
            xdotool({"windowactivate", "--sync", program.awaitMainWindow(), "key", "ctrl+q"});
        else if (GetParam() == Ending::terminated)
            program.process.terminate();
        else
            xdotool({"windowkill", program.awaitMainWindow()});
    }
};

} // namespace

TEST_F(InterviewJourneyOnDesktop, FromSignInThroughALostNetworkToTheUploadedRecording)
{
    RunningProgram program(service, false);
    ASSERT_NO_FATAL_FAILURE(signIn("mei@example.com"));
    ASSERT_NO_FATAL_FAILURE(startInterview());

    speak(ScriptLine::interviewer, firstQuestion);
    ASSERT_NO_FATAL_FAILURE(expectHintInBothWindows(firstQuestion, firstHint));
    speak(ScriptLine::candidate, myAnswer);

    // The socket dies, and the first attempt to get a ticket for another one fails too.
    service.withholdReady(true);
    service.dropNextAfter("POST /api/interviews/live/ticket/online", 0);
    service.dropSocket();
    ASSERT_SHOWN(mainWindow, "Reconnecting…");
    EXPECT_TRUE(reader.shows(teleprompter, firstHint));
    service.withholdReady(false);
    ASSERT_NO_FATAL_FAILURE(waitUntilHeard());

    speak(ScriptLine::interviewer, secondQuestion);
    ASSERT_NO_FATAL_FAILURE(expectHintInBothWindows(secondQuestion, secondHint));

    reader.press(mainWindow, "Stop & Save Recording");
    ASSERT_SHOWN(mainWindow, "View Record");
    EXPECT_EQ(service.requestCount(uploadRoute), 1U);
    EXPECT_THAT(
        turnsInUpload(), testing::ElementsAre(ScriptLine::interviewer, ScriptLine::candidate, ScriptLine::interviewer));
    ASSERT_EVENTUALLY(!keepsRecording(program));
    EXPECT_EQ(program.terminate(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Each, InterviewEndingOnDesktop, testing::Values(Ending::quit, Ending::terminated, Ending::displayLost));

TEST_P(InterviewEndingOnDesktop, KeepsTheRecordingAndTheNextStartUploadsIt)
{
    RunningProgram program(service);
    ASSERT_NO_FATAL_FAILURE(startInterview());
    speak(ScriptLine::interviewer, firstQuestion);
    speak(ScriptLine::candidate, myAnswer);

    // Should an upload get under way while the program quits, it is not to be the one that counts.
    service.replaceAlways(uploadRoute, standin::Reply::refusal(503, "Not now."));
    end(program);
    ASSERT_EVENTUALLY(program.process.state() == QProcess::NotRunning);
    EXPECT_EQ(program.process.exitCode(), GetParam() == Ending::displayLost ? EXIT_FAILURE : EXIT_SUCCESS);
    EXPECT_TRUE(keepsRecording(program));
    service.stopSteering();
    service.forgetRequests();

    program.launch(program.process);
    reader.press(mainWindow, "Interview Prompt");
    ASSERT_SHOWN(mainWindow, "View Record");
    EXPECT_THAT(turnsInUpload(), testing::ElementsAre(ScriptLine::interviewer, ScriptLine::candidate));
    ASSERT_EVENTUALLY(!keepsRecording(program));
}

TEST_F(InterviewJourneyOnDesktop, WhatAKilledProgramHadRecordedIsUploadedAtTheNextStart)
{
    RunningProgram program(service);
    ASSERT_NO_FATAL_FAILURE(startInterview());
    speak(ScriptLine::interviewer, firstQuestion);
    speak(ScriptLine::candidate, myAnswer);
    ASSERT_EVENTUALLY(turnsIn(keptRecording(program)).size() == 2);
    program.process.kill();
    ASSERT_EVENTUALLY(program.process.state() == QProcess::NotRunning);

    program.launch(program.process);
    reader.press(mainWindow, "Interview Prompt");
    ASSERT_SHOWN(mainWindow, "View Record");
    EXPECT_EQ(service.requestCount(uploadRoute), 1U);
    EXPECT_THAT(turnsInUpload(), testing::ElementsAre(ScriptLine::interviewer, ScriptLine::candidate));
    ASSERT_EVENTUALLY(!keepsRecording(program));
}
