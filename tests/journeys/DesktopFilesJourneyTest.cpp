// Turning the files of the desktop into the library's documents, in the built program.

#include "support/RunningProgram.h"
#include "support/ScreenReader.h"
#include "support/Testing.h"

#include "Platform/Files.h"

#include <QDir>

// Seeds a Desktop folder with two files, lets the program scan and organise them, then stops it,
// changes one file and launches it again to see how each is marked. The files are written before
// the program starts, and the second run uses the same service and home folder, so the marks have
// to come from what the first run left behind.
TEST(DesktopFilesJourneyOnDesktop, TheDesktopIsOrganisedIntoTheLibraryAndItsFilesStaySynced)
{
    const QString window = u"Quorvanta"_s;
    const std::string organizeRoute = "POST /api/knowledge/organize-context";
    // QDir::mkdir fails if the folder exists, so this also demands a home without a Desktop.
    ASSERT_TRUE(QDir::home().mkdir("Desktop"));
    for (const QString name : {"resume.md", "project-review.md"})
        writeFile(QDir::home().filePath("Desktop/" + name), "Shipped the settlement service.");
    const StandinFixture service;
    const ScreenReader reader;
    RunningProgram program(service);
    const auto openDesktopFiles = [&] {
        reader.press(window, "Library");
        reader.press(window, "Docs");
        reader.press(window, "Desktop Files");
    };

    openDesktopFiles();
    reader.press(window, "Connect & Scan Desktop");
    ASSERT_EVENTUALLY(reader.shows(window, "2 of 2 selected"));
    reader.press(window, "AI Organize");
    ASSERT_EVENTUALLY(reader.shows(window, "Organized: Desktop Files"));
    // Both files travel in a single request, hence one and not two.
    EXPECT_EQ(service.requestCount(organizeRoute), 1);
    EXPECT_THAT(service.lastRequest(organizeRoute).body, testing::HasSubstr(R"("relative_path":"Desktop/resume.md")"));
    ASSERT_EQ(program.terminate(), 0);

    // Only this file differs from what was organised, so one is "Updated", the other "Synced", and
    // only the changed one comes selected.
    writeFile(QDir::home().filePath("Desktop/resume.md"), "Shipped the settlement service, and then some.");
    program.launch(program.process);
    openDesktopFiles();
    ASSERT_EVENTUALLY(reader.shows(window, "Updated") && reader.shows(window, "Synced"));
    EXPECT_TRUE(reader.shows(window, "1 of 2 selected"));
    EXPECT_EQ(program.terminate(), 0);
}
