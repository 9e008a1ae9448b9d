#include "support/WorkspaceFixture.h"

namespace {

constexpr auto optionsRoute = "/api/interviews/live/options";
constexpr auto hintRoute = "POST /api/interviews/live/hint";

struct LiveErrorsTest : testing::Test, WorkspaceFixture {
    void askAndWait(const QString &question)
    {
        app.ask(question);
        ASSERT_EVENTUALLY(!app.generating);
    }
};

} // namespace

TEST_F(LiveErrorsTest, EachOwnerClearsOnlyItsOwnMessageAndTheNewestIsShown)
{
    service.replaceNext(optionsRoute, standin::Reply::refusal(503, "No options."));
    await(app.refresh());
    EXPECT_EQ(app.error.value(), "No options.");

    // A hint that begins says nothing of the options.
    askAndWait("Why us?");
    EXPECT_EQ(app.optionsError.value(), "No options.");
    EXPECT_EQ(app.error.value(), "No options.");

    service.replaceNext(hintRoute, standin::Reply::refusal(503, "No hint."));
    askAndWait("Why now?");
    EXPECT_EQ(app.error.value(), "No hint.");

    await(app.refresh());
    EXPECT_EQ(app.optionsError.value(), "");
    EXPECT_EQ(app.error.value(), "No hint.");
    // Two owners with the same words are still two.
    service.replaceNext(optionsRoute, standin::Reply::refusal(503, "No hint."));
    await(app.refresh());
    askAndWait("And then?");
    EXPECT_EQ(app.error.value(), "No hint.");

    await(app.refresh());
    EXPECT_EQ(app.error.value(), "");
}
