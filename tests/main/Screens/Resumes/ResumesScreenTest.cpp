/*
 * Drives the resumes section through the application's window: one test writes, saves, searches,
 * hands on and deletes a resume, the other imports files by dialog and by drop. The fixture
 * switches to the section and looks for its empty line first, so both tests begin without resumes.
 * Results are read from the window's texts, and the hand-over also from the workspace state and
 * the repository.
 */
#include "Screens/Resumes/ResumesScreen.h"

#include "Data/QuorvantaRepository.h"
#include "Domain/Resume.h"
#include "support/ApplicationFixture.h"
#include "support/FakeDesktop.h"
#include "support/ScratchFolder.h"

namespace {

struct ResumesScreenTest : testing::Test, ApplicationFixture {
    ResumesScreenTest()
    {
        app.section = WorkspaceSection::resumes;
        window.get("No Resumes");
    }

    FakeFileDialogs dialogs;
    ScratchFolder disk;
};

TEST_F(ResumesScreenTest, AResumeIsWrittenSavedSearchedHandedOnAndDeleted)
{
    window.click("New Resume");
    window.fill("Resume title…", "Platform Engineer");
    window.click("Save");
    ASSERT_EVENTUALLY(window.shows("Resume saved."));
    // Matches just the first digits of the year, so the result does not depend on the day of the
    // run.
    EXPECT_TRUE(window.shows("Updated 20"));
    window.click("Split");
    window.screenshot("resume-split");

    window.click("Close Detail");
    window.fill("Search resumes…", "platform");
    ASSERT_EVENTUALLY(window.shows("Platform Engineer"));
    window.fill("Search resumes…", "designer");
    ASSERT_EVENTUALLY(window.shows("No Resumes"));
    // A search without matches shows the same line as an empty list, so the query has to go before
    // the resume can be clicked again.
    window.fill("Search resumes…", "");

    window.click("Platform Engineer");
    window.click("More");
    window.click("Use in Interview Prompt");
    ASSERT_EVENTUALLY(app.section == WorkspaceSection::live);
    EXPECT_EQ(app.resume.value(), await(app.api.repository.resumes()).first().id);

    app.section = WorkspaceSection::resumes;
    window.click("Platform Engineer");
    window.click("More");
    window.click("Delete Resume");
    window.get("Delete this resume?");
    // The first click only asks; this one confirms.
    window.click("Delete Resume");
    ASSERT_EVENTUALLY(window.shows("Resume deleted.") && window.shows("No Resumes"));
}

TEST_F(ResumesScreenTest, FilesAreImportedByPanelOrDrop)
{
    dialogs.answers = {{disk.write("Jane Doe.md", "# Jane Doe\n\nBackend engineer.")}};
    window.click("Import");
    ASSERT_EVENTUALLY(window.shows("Imported resume Jane Doe."));
    EXPECT_TRUE(window.isSelected("Jane Doe"));

    window.drop("Jane Doe", {disk.write("first.txt", "First"), disk.write("second.md", "# Second")});
    ASSERT_EVENTUALLY(window.shows("Imported 2 resume(s)."));
    EXPECT_TRUE(window.shows("second"));
}

} // namespace
