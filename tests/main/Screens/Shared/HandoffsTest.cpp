#include "Screens/Shared/Handoffs.h"

#include "support/WorkspaceFixture.h"

namespace {

struct HandoffsTest : testing::Test, WorkspaceFixture {
    /// A screen that owns the question cards, and the recordings that it was asked to show.
    struct Screen {
        explicit Screen(Workspace &app)
            : requests(takeRequests(app, app.prepTargetNonce,
                  [this, &app] { taken.append(app.prepTargetRecordingID.value().value_or("-")); }))
        {}

        QStringList taken;
        Subscription requests;
    };
};

} // namespace

TEST_F(HandoffsTest, EachRequestIsTakenOnceWhoeverIsShown)
{
    EXPECT_THAT(Screen(app).taken, testing::IsEmpty());

    app.openQuestionCards("r1");
    auto first = std::make_unique<Screen>(app);
    EXPECT_EQ(first->taken, QStringList({"r1"}));
    app.openQuestionCards();
    app.openQuestionCards("r1");
    EXPECT_EQ(first->taken, QStringList({"r1", "-", "r1"}));

    // The screen is shown again, or another one is made.
    first.reset();
    EXPECT_THAT(Screen(app).taken, testing::IsEmpty());
}

TEST_F(HandoffsTest, TheRequestsOfAUserWhoLeftAreNotTaken)
{
    app.openQuestionCards("r1");
    app.logout();
    EXPECT_THAT(Screen(app).taken, testing::IsEmpty());
}
