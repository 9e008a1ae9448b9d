/*
 * Drives the whole application window as a user would, finding controls by the text they show, and
 * checks the result on screen and in the requests that reach the service. Tests first give the
 * service its data or arrange its replies, then open a tab of the tools section, which loads what
 * it shows. Text that depends on a reply is awaited, because it appears only after the reply has
 * been handled.
 */
#include "Screens/CareerTools/CareerToolsModel.h"

#include "Platform/Settings.h"
#include "main/Screens/CareerTools/SavedAnswers.h"
#include "support/ApplicationFixture.h"

namespace {

struct CareerToolsScreenTest : testing::Test, ApplicationFixture {
    void openTab(const QString &tab)
    {
        app.section = WorkspaceSection::tools;
        window.click(tab);
    }

    // Expects the offer editor to be open already. The amounts are typed text and may hold
    // separators.
    void addOffer(const QString &company, const QString &base, const QString &bonus = {})
    {
        window.fill("Company *", company);
        window.fill("Position *", "Engineer");
        window.fill("Base", base);
        if (!bonus.isEmpty())
            window.fill("Bonus", bonus);
        window.click("Save");
        // The editor closes once the offer is saved, so the disappearance of this field tells that
        // the save went through.
        ASSERT_EVENTUALLY(!window.shows("Position *"));
    }

    void addAnswers(int count)
    {
        for (int index = 1; index <= count; ++index)
            addSavedAnswer(service, service.account, "Question " + std::to_string(index) + "?");
    }
};

TEST_F(CareerToolsScreenTest, TheTabsAreWordsWithoutIcons)
{
    app.section = WorkspaceSection::tools;
    for (const char *tab : {"Offers", "Answers", "Goal & Plan"}) {
        // Its words are all that the tab draws.
        QList<QWidget *> drawn;
        for (QWidget *part : window.get(tab).findChildren<QWidget *>()) {
            // Only visible widgets without child widgets are counted, as containers draw no
            // content of their own. An icon next to the label would make the count 2.
            if (part->isVisible() && part->findChildren<QWidget *>().isEmpty())
                drawn.append(part);
        }
        EXPECT_EQ(drawn.size(), 1) << tab;
    }
}

TEST_F(CareerToolsScreenTest, OffersAreAddedRankedWithinTheirCurrencyAndDeletedAfterAConfirmation)
{
    openTab("Offers");
    window.click("Add First Offer");
    addOffer("Acme", "300,000");
    ASSERT_EVENTUALLY(window.shows("CNY 300,000"));
    // A lone offer has nothing to be compared with, so it gets no badge.
    EXPECT_FALSE(window.shows("Best Comp"));

    window.click("Add Offer");
    addOffer("Globex", "250000", "80000.9");
    ASSERT_EVENTUALLY(window.shows("Best Comp"));
    // The total is 250000 + 80000.9 = 330000.9, and its fraction is cut off, not rounded up to
    // 330,001.
    EXPECT_TRUE(window.shows("CNY 330,000"));
    EXPECT_TRUE(window.shows("Currency: CNY (Sorted by Total Comp)"));
    // Globex was added last but has the higher total. The + 1 lets the check pass when both cards
    // start at the same height, side by side.
    EXPECT_LT(window.boundsOf("Globex").top(), window.boundsOf("Acme").top() + 1);

    // Index 1 is the second such button, which belongs to Acme because Globex ranks first.
    window.click("Delete Offer", 1);
    ASSERT_EVENTUALLY(window.shows("This will permanently delete the offer from \"Acme · Engineer\"."));
    window.click("Delete");
    ASSERT_EVENTUALLY(!window.shows("Acme"));
    EXPECT_FALSE(window.shows("Best Comp"));
    EXPECT_EQ(service.requestCount("DELETE /api/offers/*"), 1);
}

TEST_F(CareerToolsScreenTest, SavedAnswersAreBrowsedAnalysedAndDeletedBesideTheCareerAdvice)
{
    addAnswers(100);
    openTab("Answers");
    ASSERT_EVENTUALLY(window.shows("Question 100?"));
    EXPECT_TRUE(window.shows("General"));
    window.click("Question 99?");
    window.click("Analyze Answer");
    ASSERT_EVENTUALLY(window.shows("AI Feedback") && window.shows("Improved Answer"));
    EXPECT_TRUE(window.shows("82 pts"));

    window.click("AI Career Advice");
    ASSERT_EVENTUALLY(window.shows("Improvement Plan") && window.shows("Strengths"));
    window.click("Dismiss");
    ASSERT_EVENTUALLY(!window.shows("Improvement Plan"));

    // Neither the analysis nor the advice has moved the selection, so this deletes question 99.
    window.click("Delete Answer");
    window.get("Delete this answer?");
    window.click("Delete");
    ASSERT_EVENTUALLY(!window.shows("Question 99?"));
    EXPECT_EQ(service.requestCount("DELETE /api/answers/*"), 1);
}

TEST_F(CareerToolsScreenTest, AGoalIsSavedWithCitiesFoundAndTheNotesComeBackAfterARestart)
{
    openTab("Goal & Plan");
    window.fill("Search city…", "hang");
    // Return in the search field starts the search.
    window.press(Qt::Key_Return);
    ASSERT_EVENTUALLY(window.shows("+ Hangzhou"));
    window.click("+ Hangzhou");
    window.fill("e.g., Staff Engineer, Tech Lead", "Staff Engineer");
    window.click("Save Goal");
    ASSERT_EVENTUALLY(window.shows("Career goal saved."));

    window.fill("Career Plan Notes (Saved Locally)", "Lead a team by 2028");
    window.fill("Manager & Team Due Diligence", "Ask about on-call");
    // Has the notes written out before the restart, after which they are read back from the
    // settings.
    settings().flush();
    restart();
    openTab("Goal & Plan");
    // The notes are local and show at once; the goal's cities come with the service's reply.
    ASSERT_EVENTUALLY(window.shows("Lead a team by 2028") && window.shows("Ask about on-call"));
    ASSERT_EVENTUALLY(window.shows("Hangzhou"));
}

TEST_F(CareerToolsScreenTest, TheNextAccountSeesNothingOfTheLastOnesAnswersNorOfTheirAnalysis)
{
    addAnswers(1);
    openTab("Answers");
    window.click("Question 1?");
    // Must be held before the click, or the analysis could end before the account changes.
    const standin::HeldReply analysis = service.holdNext("POST /api/answers/*/analyze");
    window.click("Analyze Answer");
    ASSERT_EVENTUALLY(analysis.reached());

    signIn(service.signIn("second@example.com"));
    openTab("Answers");
    ASSERT_EVENTUALLY(window.shows("No Saved Answers"));
    // The first account's analysis is still running, but must not leave the second account's page
    // busy.
    EXPECT_TRUE(window.isEnabled("AI Career Advice"));
    // The first account's analysis ends while the next one's list is loaded again.
    const std::size_t listed = service.requestCount("GET /api/answers");
    analysis.release();
    window.click("Refresh");
    ASSERT_EVENTUALLY(service.requestCount("GET /api/answers") == listed + 1 && window.shows("No Saved Answers"));
    // Lets work queued by the late reply run first; otherwise the checks for absent text could
    // pass simply by being early.
    processPendingEvents();
    EXPECT_FALSE(window.shows("Question 1?"));
    EXPECT_FALSE(window.shows("AI Feedback"));
    EXPECT_TRUE(window.isEnabled("AI Career Advice"));
}

TEST_F(CareerToolsScreenTest, SaveGoalWaitsForTheStoredGoal)
{
    // Replaces one reply only, so the refresh below gets the real answer and the button becomes
    // available.
    service.replaceNext("GET /api/user-goal", standin::Reply::refusal(503, "Goal service resting."));
    openTab("Goal & Plan");
    ASSERT_EVENTUALLY(window.shows("Goal service resting."));
    EXPECT_FALSE(window.isEnabled("Save Goal"));
    window.click("Refresh");
    ASSERT_EVENTUALLY(window.isEnabled("Save Goal"));
}

} // namespace
