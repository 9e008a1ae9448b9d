#include "support/ApplicationFixture.h"

namespace {

struct HostedPanesTest : testing::Test, ApplicationFixture {};

/// A tab that hosts another screen's pane, the request that the pane's model makes when it is made, and what the pane
/// shows once it has the reply.
struct HostedTab {
    WorkspaceSection section;
    std::vector<const char *> path;
    const char *away;
    const char *route;
    const char *loaded;
};

// A pane whose content and header actions were described apart made a model for each, and each loaded its lists.
TEST_F(HostedPanesTest, EachShowingOfAHostedTabMakesOneModelWhichLoadsOnce)
{
    const HostedTab tabs[] = {
        {WorkspaceSection::library, {"Recordings"}, "Career Memory", "GET /api/interview-recordings", "No Recordings"},
        {WorkspaceSection::library, {"Q&A Cards"}, "Career Memory", "GET /api/question-cards", "No Q&A Cards"},
        {WorkspaceSection::jobs, {"Offers"}, "My Jobs", "GET /api/offers", "No Offers Yet"},
        {WorkspaceSection::jobs, {"Career Goal"}, "My Jobs", "GET /api/user-goal", "Save Goal"},
        {WorkspaceSection::stories, {"Open Jobs"}, "My Stories", "GET /api/job-market/jobs", "Load More"},
    };
    for (const HostedTab &tab : tabs) {
        SCOPED_TRACE(tab.route);
        app.section = tab.section;
        window.get(tab.away);
        for (int showing = 1; showing <= 2; ++showing) {
            service.forgetRequests();
            for (const char *step : tab.path)
                window.click(step);
            ASSERT_EVENTUALLY(window.shows(tab.loaded));
            EXPECT_EQ(service.requests(tab.route).size(), 1) << "showing " << showing;
            window.click(tab.away);
            ASSERT_EVENTUALLY(!window.shows(tab.loaded));
        }
    }
}

} // namespace
