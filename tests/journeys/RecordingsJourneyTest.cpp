// A recording made on the recordings tab, from the microphone to its notes and question cards, in the built program
// on the test desktop. It is worked as a screen reader would.

#include "support/RunningProgram.h"
#include "support/ScreenReader.h"
#include "support/TestSound.h"
#include "support/Testing.h"

#include <QRegularExpression>

#define ASSERT_SHOWN(window, words) \
    ASSERT_EVENTUALLY(reader.shows(window, words)) << reader.texts(window).join(" | ").toStdString()

TEST(RecordingsJourneyOnDesktop, ARecordingMadeHereIsUploadedProcessedAndLeadsToItsCards)
{
    const QString window = u"Quorvanta"_s;
    const StandinFixture service({.sampleData = true});
    const ScreenReader reader;
    RunningProgram program(service);

    reader.press(window, "Library");
    reader.press(window, "Recordings");
    ASSERT_SHOWN(window, "Tidewell Pay · Technical screen");

    {
        const PlayingSound voice(PlayingSound::speakers, PlayingSound::Tone{});
        reader.press(window, "Record Audio");
        // Two seconds at least, however long a look at the window takes on a busy machine.
        const QRegularExpression twoSecondsOrMore(
            uR"(^Recording (00:0[2-9]|00:[1-5]\d|\d\d:\d\d:\d\d|0[1-9]:\d\d)$)"_s);
        ASSERT_EVENTUALLY(!reader.texts(window).filter(twoSecondsOrMore).isEmpty())
            << reader.texts(window).join(" | ").toStdString();
        reader.press(window, "Stop & Upload");
    }
    ASSERT_SHOWN(window, "Local recording uploaded and queued for transcription.");
    EXPECT_EQ(service.lastRequest("POST /api/interview-recordings").formPart("channel_mode")->content, "stereo_dual");

    // The selection is followed until the service has finished with it.
    ASSERT_SHOWN(window, "Extract Q&A Cards");
    ASSERT_EVENTUALLY(reader.shows(window, "Sell in Story Market"));
    reader.press(window, "Timestamped Transcript");
    ASSERT_SHOWN(window, "Interviewer: ");
    reader.press(window, "Extract Q&A Cards");
    ASSERT_SHOWN(window, "Q&A card extraction started. Check Library → Q&A Cards shortly.");
    ASSERT_SHOWN(window, "View Q&A Cards");
    reader.press(window, "View Q&A Cards");
    ASSERT_EVENTUALLY(!reader.shows(window, "Record Audio"));
    EXPECT_EQ(program.terminate(), 0);
}
