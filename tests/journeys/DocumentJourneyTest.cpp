// Reading documents in the built program, whose PDF and web engines arrive as plug-ins while it runs.

#include "support/RunningProgram.h"
#include "support/ScreenReader.h"
#include "support/Testing.h"

TEST(DocumentJourneyOnDesktop, AScreenReaderReadsDocumentsAndTheProgramStillQuitsCleanly)
{
    const QString window = u"Quorvanta"_s;
    const StandinFixture service({.sampleData = true});
    const ScreenReader reader;
    RunningProgram program(service);
    // The sample resume exists both as a PDF and as Markdown, of which only the first can be zoomed.
    const auto showsResume = [&](bool asPdf) {
        return reader.shows(window, "Zoom In") == asPdf && reader.shows(window, "Larkspur Freight");
    };

    reader.press(window, "Open File Preview Panel");
    reader.press(window, "Nora Whitfield resume.pdf Uploaded");
    ASSERT_EVENTUALLY(showsResume(true));
    reader.press(window, "New Tab");
    reader.press(window, "My Resume");
    ASSERT_EVENTUALLY(showsResume(false));

    reader.press(window, "Nora Whitfield resume.pdf");
    ASSERT_EVENTUALLY(showsResume(true));
    reader.press(window, "Backend engineer, payments");
    ASSERT_EVENTUALLY(showsResume(false));
    EXPECT_EQ(program.terminate(), 0);
}
