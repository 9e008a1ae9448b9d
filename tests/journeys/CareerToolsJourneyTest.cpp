// Keeping a career goal and notes across restarts and accounts, in the whole application.

#include "Platform/Settings.h"
#include "Screens/CareerTools/CareerToolsModel.h"
#include "support/ApplicationFixture.h"

namespace {

const QString planNotes = u"Career Plan Notes (Saved Locally)"_s;
const QString teamNotes = u"Manager & Team Due Diligence"_s;

struct CareerToolsJourneyTest : testing::Test, ApplicationFixture {
    void openGoal()
    {
        app.section = WorkspaceSection::tools;
        window.click("Goal & Plan");
    }
};

TEST_F(CareerToolsJourneyTest, NotesStayWithTheirAccountUntilItIsDeleted)
{
    openGoal();
    window.fill("Search city…", "Seattle");
    window.click("Search");
    window.click("+ Seattle");
    window.click("Save Goal");
    ASSERT_EVENTUALLY(window.shows("Career goal saved."));
    window.fill(planNotes, "Lead a payments team\nby 2028");
    window.fill(teamNotes, "Ask about on-call");

    settings().flush();
    restart();
    openGoal();
    ASSERT_EVENTUALLY(window.shows("Lead a payments team") && window.shows("Ask about on-call"));
    // The notes are this computer's and show at once; the goal's city comes with the service's reply.
    ASSERT_EVENTUALLY(window.shows("Seattle"));

    // Another account on this computer has notes of its own, and loses them with the account.
    const standin::SignIn other = service.signIn("other@example.com");
    signIn(other);
    openGoal();
    ASSERT_EVENTUALLY(window.isEnabled("Save Goal"));
    EXPECT_FALSE(window.shows("Lead a payments team"));
    window.fill(teamNotes, "Their checklist");
    EXPECT_EQ(settings().value(CareerToolsModel::leaderGuideKey + other.userId.c_str()).string(), "Their checklist");

    app.section = WorkspaceSection::settings;
    window.click("Delete Account");
    window.click("Delete Forever");
    ASSERT_EVENTUALLY(!app.session.value().has_value());
    EXPECT_TRUE(settings().value(CareerToolsModel::leaderGuideKey + other.userId.c_str()).isNull());

    signIn(service.signIn(service.account.email));
    openGoal();
    ASSERT_EVENTUALLY(window.shows("Ask about on-call"));
}

} // namespace
