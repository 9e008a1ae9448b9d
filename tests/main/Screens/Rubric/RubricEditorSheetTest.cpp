#include "Screens/Rubric/RubricEditorSheet.h"

#include "Core/Json.h"
#include "Domain/JobScores.h"
#include "support/Views.h"
#include "support/WorkspaceFixture.h"

using standin::Reply;

namespace {

constexpr auto loadRoute = "GET /api/jobs/rubric";
constexpr auto saveRoute = "PUT /api/jobs/rubric";

// The weights add up to 100, and the "note" entry is not one of the levels 1 to 5, so it shows
// whether unknown criteria survive a save.
const ScoringRubric stored{7,
    {
        {"pay", "Pay", 60, true, {{"1", "Too little"}, {"note", "Not shown"}}},
        {"team", "Team", 40, false, {}},
    }};

struct RubricEditorSheetTest : testing::Test, WorkspaceFixture {
    static Reply replyWith(const ScoringRubric &rubric) { return Reply::json(json::encode(rubric).toStdString()); }

    void open()
    {
        window.emplace(rubricEditorSheet(app, [this] { isDismissed = true; }));
    }

    ScoringRubric sent() const
    {
        return json::decode<ScoringRubric>(QByteArray::fromStdString(service.lastRequest(saveRoute).body));
    }

    bool isDismissed = false;
    std::optional<WindowDriver> window;
};

TEST_F(RubricEditorSheetTest, SavesOnlyAtATotalOfAHundredAndSendsAllElseBack)
{
    service.replaceNext(loadRoute, replyWith(stored));
    service.replaceNext(saveRoute, replyWith(stored));
    open();
    window->click("Increase", 0);
    EXPECT_TRUE(window->shows("Total weight: 101 / 100 (must equal 100%)"));
    EXPECT_FALSE(window->isEnabled("Save"));
    window->click("Decrease", 1);
    window->click("Decrease", 1);
    EXPECT_FALSE(window->isEnabled("Save"));
    // From 60 and 40 the clicks lead to 61 + 40 = 101, then 61 + 38 = 99, and here to 62 + 38 =
    // 100, the one total that can be saved.
    window->click("Increase", 0);

    window->fill("Dimension Name", "Salary");
    window->click("AI Score", 1);
    window->click("Level Criteria (1–5)");
    window->fill("Level 1 description", "");
    window->fill("Level 5 description", "Plenty");
    window->click("Save");
    ASSERT_EVENTUALLY(isDismissed);

    // An emptied level is sent as an empty text rather than left out, and a level that had no
    // entry is added.
    const ScoringRubric expected{7,
        {
            {"pay", "Salary", 62, true, {{"1", ""}, {"5", "Plenty"}, {"note", "Not shown"}}},
            {"team", "Team", 38, true, {}},
        }};
    EXPECT_EQ(sent(), expected);
}

TEST_F(RubricEditorSheetTest, HugeWeightsDoNotWrapRoundToAHundred)
{
    // In wrapping 64-bit arithmetic the two maxima add up to -2, and 102 more makes exactly 100.
    constexpr qint64 huge = std::numeric_limits<qint64>::max();
    service.replaceNext(loadRoute, replyWith({7, {{"a", "A", huge}, {"b", "B", huge}, {"c", "C", 102}}}));
    open();
    // Save is disabled without a rubric too, so the loaded field must be there before the check
    // means anything.
    window->get("Dimension Name");
    EXPECT_FALSE(window->isEnabled("Save"));
}

TEST_F(RubricEditorSheetTest, AFailedLoadOrSaveCanBeTriedAgain)
{
    service.replaceNext(loadRoute, Reply::refusal(503, "No rubric."));
    service.replaceNext(saveRoute, Reply::refusal(503, "Not saved."));
    open();
    window->get("No rubric.");
    EXPECT_TRUE(window->shows("Could Not Load Rubric"));
    EXPECT_FALSE(window->isEnabled("Save"));
    window->screenshot("rubric-failed");
    window->click("Retry");

    window->fill("Dimension Name", "Salary");
    EXPECT_FALSE(window->shows("No rubric."));
    window->click("Save");
    window->get("Not saved.");
    EXPECT_FALSE(isDismissed);
    // The refusal replaced one reply only, so this second save reaches the service, where the new
    // name is looked up below.
    window->click("Save");
    ASSERT_EVENTUALLY(isDismissed);
    EXPECT_EQ(await(app.api.repository.rubric()).dimensions.first().name, "Salary");
}

} // namespace
