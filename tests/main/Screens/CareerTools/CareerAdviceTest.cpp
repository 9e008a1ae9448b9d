/*
 * Decodes literal JSON replies and passes them to CareerAdvice::of, then checks which parts are
 * kept when a field is absent, empty or of the wrong type.
 */
#include "Screens/CareerTools/CareerAdvice.h"

#include "Core/Json.h"
#include "support/Testing.h"

namespace {

CareerAdvice adviceOf(const char *reply)
{
    return CareerAdvice::of(json::decode<JSONValue>(QByteArray(reply)));
}

TEST(CareerAdviceTest, TheSummaryIsTheSummaryWhenItIsATextElseTheAdvice)
{
    EXPECT_EQ(adviceOf(R"({"advice": "Go"})").summary, "Go");
    EXPECT_EQ(adviceOf(R"({"summary": 3, "advice": "Go"})").summary, "Go");
    // An empty summary is still a text, so "Go" does not take its place, and advice that is hidden
    // this way does not count as content.
    const CareerAdvice hidden = adviceOf(R"({"summary": "", "advice": "Go"})");
    EXPECT_EQ(hidden.summary, "");
    EXPECT_FALSE(hidden.hasContent());
    for (const char *shapeless : {"null", "3", "[1, 2]", R"({"skill_profile": [1]})"})
        EXPECT_FALSE(adviceOf(shapeless).hasContent()) << shapeless;
}

TEST(CareerAdviceTest, ListsKeepTheirUsableItemsInOrder)
{
    const CareerAdvice advice = adviceOf(R"({
        "skill_profile": {"strengths": ["Design", "", 4, " "], "weaknesses": "Speaking"},
        "improvement_plan": [{"skill": "FX"}, {}, "bare", {"skill": 1, "suggestion": "Read"}],
        "career_paths": [{"gap": "Hiring"}, {"role": ""}]})");
    // The empty string and the number 4 are dropped, but " " stays: items are not trimmed.
    EXPECT_EQ(advice.strengths, QStringList({"Design", " "}));
    EXPECT_TRUE(advice.weaknesses.isEmpty());
    // The {} and "bare" entries go. The last entry stays for its suggestion although its skill is
    // a number, and so becomes plan[1].
    ASSERT_EQ(advice.plan.size(), 2);
    EXPECT_EQ(advice.plan[0].skill, "FX");
    EXPECT_EQ(advice.plan[1].suggestion, "Read");
    ASSERT_EQ(advice.paths.size(), 1);
    EXPECT_EQ(advice.paths[0].gap, "Hiring");
    EXPECT_TRUE(advice.hasContent());
}

} // namespace
