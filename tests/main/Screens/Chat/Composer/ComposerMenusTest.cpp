/*
 * Drives the model picker and the "+" menu by clicks and keys, then checks both what the window
 * shows and what the next turn carries. The picker tests start from the "Auto" button, whose label
 * changes to the chosen model, so later clicks go by the new name. The menu tests need jobs and
 * resumes, so their fixture loads sample data first.
 */
#include "ComposerFixture.h"

namespace {

struct ModelPickerTest : testing::Test, ComposerFixture {};

TEST_F(ModelPickerTest, ListsTheNewestModelsAndKeepsOlderOnesBehindMore)
{
    window.click("Auto");
    EXPECT_TRUE(window.isSelected("Auto"));
    EXPECT_TRUE(window.shows("Sample Scout 3"));
    EXPECT_FALSE(window.shows("Sample Scout 2"));

    window.click("By Tier");
    EXPECT_TRUE(window.shows("Expert"));
    EXPECT_FALSE(window.shows("OpenAI"));
    // The grouping is also written to the settings, not just held by the open popover.
    EXPECT_EQ(settings().value("quorvanta.modelGrouping").string(), "tier");

    window.click("More");
    window.click("Sample Scout 2");
    EXPECT_FALSE(window.shows("By Tier")) << "A model without efforts closes the popover.";
    EXPECT_EQ(ask("Hello").modelId, "sample/scout-2");

    // The button now bears the model's name. Opening it again must find the grouping and the
    // choice as they were left.
    window.click("Sample Scout 2");
    EXPECT_TRUE(window.isSelected("By Tier"));
    EXPECT_TRUE(window.isSelected("Sample Scout 2"));

    app.startNewChat();
    EXPECT_FALSE(window.shows("By Tier")) << "It does not follow the user into another chat.";
}

TEST_F(ModelPickerTest, SearchesAllVersions)
{
    window.click("Auto");
    window.click("Search models");
    window.type("SAGE 1");
    EXPECT_TRUE(window.shows("Sample Sage 1"));
    EXPECT_FALSE(window.shows("Sample Sage 2"));
    EXPECT_FALSE(window.shows("More"));

    window.type("x");
    EXPECT_TRUE(window.shows("No matching models"));
    window.click("Clear");
    EXPECT_TRUE(window.shows("Sample Sage 2"));
}

TEST_F(ModelPickerTest, EachModelKeepsItsOwnEffort)
{
    window.click("Auto");
    window.click("Sample Sage 2");
    EXPECT_FALSE(window.isEnabled("Reset reasoning effort"));

    // The bounds are read once and serve two gestures: a click at the centre gives medium, and a
    // drag that ends 40 pixels past the right edge still stops at max. One press of Left then
    // steps down to high.
    const QRect slider = window.boundsOf("Reasoning effort");
    window.clickAt(slider.center());
    EXPECT_TRUE(window.shows("(medium)"));
    window.drag(slider.center(), slider.topRight() + QPoint(40, 0));
    EXPECT_TRUE(window.shows("(max)"));
    window.press(Qt::Key_Left);
    EXPECT_TRUE(window.shows("(high)"));

    // Goes to another model and back without touching its slider. The high effort must neither
    // show for the other model nor be lost for this one.
    window.click("Switch");
    window.click("Sample Thinker");
    EXPECT_FALSE(window.shows("(high)"));
    window.click("Switch");
    window.click("Sample Sage 2");
    window.press(Qt::Key_Escape);
    EXPECT_EQ(ask("Hello").reasoningEffort, "high");

    window.click("Sample Sage 2");
    window.click("Reset reasoning effort");
    // A reset sends no effort at all, rather than the name of a default one.
    EXPECT_EQ(ask("Again").reasoningEffort, std::nullopt);
}

TEST_F(ModelPickerTest, ShowsThePredictionAndRefusesAModelThatIsYetToCome)
{
    // The catalog holds a single model that is not available, and the prediction names that same
    // model, so the button reads "Auto · Next".
    chat.models.modelCatalog = DesktopChatModelCatalog{
        .models = {{.id = "next", .displayName = "Next", .reasoningEfforts = {"low"}, .available = false}}};
    chat.models.autoPrediction = DesktopAutoPrediction{.model = "next", .displayName = "Next"};

    window.click("Auto · Next");
    EXPECT_TRUE(window.shows("Soon"));
    window.clickAt(window.boundsOf("Next").center());
    EXPECT_TRUE(chat.models.isAuto());
}

TEST_F(ModelPickerTest, GivesWayToTheSendButtonInANarrowChat)
{
    // A model, an effort and a skill are all set, so that their controls compete with Send for a
    // width of 320.
    chat.models.selectedModelID = "sample/scout-3";
    chat.models.setCurrentEffort("xhigh");
    chat.context.selectedSkillID = "resume_apply";
    window.resize({320, 900});
    const QWidget &send = window.get("Send");
    // The visible part must equal the whole button, so a Send that is partly clipped fails as
    // well.
    EXPECT_EQ(send.visibleRegion().boundingRect(), send.rect());
}

struct PlusMenuTest : testing::Test, ComposerFixture {
    PlusMenuTest() : ComposerFixture({.service = {.sampleData = true}})
    {
        // The jobs arrive asynchronously, and a test that takes last() of the list must not find
        // it empty.
        EXPECT_TRUE(waitUntil([this] { return !app.user().jobs.items.value().isEmpty(); }));
    }

    void choose(const QString &chooser, const QString &choice)
    {
        window.click(plusButton);
        window.click(chooser);
        window.click(choice);
    }
};

TEST_F(PlusMenuTest, BindsTheTurnToASkillAJobAndAResume)
{
    const Job job = app.user().jobs.items.value().last();
    const QString jobLabel = job.company + " · " + job.title;
    const Choices::Resume resume = app.options.value().resumes.first();
    choose("Career Skills", "Job Analysis");
    choose("Target Job", jobLabel);
    choose("Saved Resume", resume.title);

    ChatTurn turn = ask("Do I fit?");
    EXPECT_EQ(turn.skill, "job_analysis");
    EXPECT_EQ(turn.jobId, job.id);
    EXPECT_EQ(turn.resumeId, resume.id);

    // Each binding is undone in a different way: the skill through its own button, the job through
    // its remove button, the resume through the menu. All three fields must then be absent from
    // the turn.
    window.click("Job Analysis");
    window.click("General Copilot");
    window.click("Remove " + jobLabel);
    choose("Saved Resume", "Auto Latest Resume");
    turn = ask("And now?");
    EXPECT_FALSE(turn.skill || turn.jobId || turn.resumeId);
}

TEST_F(PlusMenuTest, OpensOneChooserAtATimeAndOffersOnlyWhatCanBeUsed)
{
    chat.models.selectedModelID = "sample/scribe";
    window.click(plusButton);
    EXPECT_FALSE(window.isEnabled("Upload Photos"));

    window.click("Career Skills");
    // Opening the second chooser must close the first: its "No Job" row shows while "General
    // Copilot", a row of the skills, is gone.
    window.click("Target Job");
    EXPECT_TRUE(window.shows("No Job"));
    EXPECT_FALSE(window.shows("General Copilot"));

    // Emptied while the menu is open, so the row has to disappear without the menu being opened
    // again.
    app.user().jobs.list.store.items = QList<Job>();
    EXPECT_FALSE(window.shows("Target Job"));

    window.click("Organize Desktop Library");
    EXPECT_EQ(app.libraryDocsSubTab.value(), LibraryDocsSubTab::localContext);
    EXPECT_FALSE(window.shows("Open Library"));
}

} // namespace
