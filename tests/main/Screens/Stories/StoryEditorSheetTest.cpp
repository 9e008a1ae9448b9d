/*
 * Shows the story editor sheet a draft with two rounds, one with two questions and one with
 * twenty, to check where importing from a recording is offered.
 */
#include "Screens/Stories/Editor/StoryEditorSheet.h"

#include "support/Views.h"
#include "support/WorkspaceFixture.h"

namespace {

struct StoryEditorSheetTest : testing::Test, WorkspaceFixture {};

TEST_F(StoryEditorSheetTest, ARoundWithRoomOpensTheImportAndAFullOneDoesNot)
{
    StoryDraft draft;
    draft.rounds = {
        StoryRound{.label = u"Screen"_s, .questions = {StoryQuestion{.prompt = u"Why this team?"_s}, StoryQuestion{}}},
        StoryRound{.label = u"Final"_s, .questions = QList<StoryQuestion>(20, StoryQuestion{.prompt = u"Asked"_s})},
    };
    WindowDriver window(storyEditorSheet(app, {.draft = draft}, [] {}, [] {}), {1100, 860});
    ASSERT_EVENTUALLY(window.shows("Import from Recording"));
    // Both rounds are in the draft, so a count of one means the round of twenty offers no import.
    EXPECT_EQ(window.texts().count(u"Import from Recording"_s), 1);
    window.click("Import from Recording");
    ASSERT_EVENTUALLY(window.shows("Import Questions from Recording"));
}

} // namespace
