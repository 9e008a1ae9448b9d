// Keeping notes in the library of the built program, reached only as a screen reader reaches it.

#include "support/RunningProgram.h"
#include "support/ScreenReader.h"
#include "support/Testing.h"

// Saves the career memory, writes a document and has it rewritten, then opens an uploaded file and
// goes as far as the warning before its deletion. Each step waits for the program's own message
// before the next one begins, because the work passes through the service.
TEST(LibraryJourneyOnDesktop, ANewUserWritesRewritesAndOpensWhatTheLibraryHolds)
{
    const QString window = u"Quorvanta"_s;
    const StandinFixture service({.sampleData = true});
    const ScreenReader reader;
    RunningProgram program(service);

    reader.press(window, "Library");
    reader.press(window, "Save");
    // The text stops before the version number, so any version will do.
    ASSERT_EVENTUALLY(reader.shows(window, "Career memory saved (v"));

    reader.press(window, "Docs");
    reader.press(window, "New Doc");
    reader.enter(window, "Document title…", " about retros");
    reader.press(window, "Save");
    ASSERT_EVENTUALLY(reader.shows(window, "Document saved."));
    reader.press(window, "AI Edit");
    reader.enter(window, "AI edit instruction…", "Make it shorter");
    // No button is pressed after the instruction: entering it is enough to send it.
    ASSERT_EVENTUALLY(reader.shows(window, "AI edit applied."));
    EXPECT_EQ(service.requestCount("POST /api/knowledge/*/ai-edit"), 1u);

    reader.press(window, "Uploaded Files");
    reader.press(window, "Nora Whitfield resume.pdf");
    reader.press(window, "More");
    reader.press(window, "Delete File");
    ASSERT_EVENTUALLY(reader.shows(window, "This action cannot be undone."));
    // The deletion is called off, so only its warning is put to the test.
    reader.press(window, "Cancel");
    EXPECT_EQ(program.terminate(), 0);
}
