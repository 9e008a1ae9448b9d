#include "Screens/Shared/Scores.h"

#include "Core/Phrase.h"
#include "support/Testing.h"

#include <cmath>
#include <limits>

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

TEST(Scores, AreWrittenAlikeEverywhereAndNotAtAllWhenTheyCannotBe)
{
    const struct {
        std::optional<double> score;
        QString english, chinese, oneDecimal, outOf100;
    } cases[] = {
        {72.5, "73 pts", "73分", "72.5", "72 / 100"},
        {72.4, "72 pts", "72分", "72.4", "72 / 100"},
        {73.5, "74 pts", "74分", "73.5", "74 / 100"},
        {87.6, "88 pts", "88分", "87.6", "88 / 100"},
        {82, "82 pts", "82分", "82.0", "82 / 100"},
        {-0.5, "-1 pts", "-1分", "-0.5", "0 / 100"},
        {-0.4, "0 pts", "0分", "-0.4", "0 / 100"},
        {-0.04, "0 pts", "0分", "0.0", "0 / 100"},
        {-12.5, "-13 pts", "-13分", "-12.5", "-12 / 100"},
        {100, "100 pts", "100分", "100.0", "100 / 100"},
        {150.5, "151 pts", "151分", "150.5", "150 / 100"},
        {1e15, "1000000000000000 pts", "1000000000000000分", "1000000000000000.0", "1000000000000000 / 100"},
        {1e16, "", "", "", ""},
        {1e300, "", "", "", ""},
        {std::nan(""), "", "", "", ""},
        {infinity, "", "", "", ""},
        {-infinity, "", "", "", ""},
        {{}, "", "", "", ""},
    };
    const ScopedLanguage restore(interfaceLanguage().value());
    for (const auto &test : cases) {
        const std::string score = test.score ? std::to_string(*test.score) : "none";
        // Worded as it is read, so a pill bound to it follows the language.
        const Phrase label = scoreLabel(test.score);
        interfaceLanguage() = "en";
        EXPECT_EQ(label(), test.english) << score;
        EXPECT_EQ(scoreFigure(test.score, 1), test.oneDecimal) << score;
        EXPECT_EQ(scoreOutOf100(test.score, 1).isEmpty(), test.oneDecimal.isEmpty()) << score;
        EXPECT_EQ(scoreOutOf100(test.score, 0), test.outOf100) << score;
        interfaceLanguage() = "zh";
        EXPECT_EQ(label(), test.chinese) << score;
        EXPECT_EQ(scoreOutOf100(test.score, 0), test.outOf100) << score;
    }
    EXPECT_EQ(scoreOutOf100(82, 1), "82.0 / 100");
}

} // namespace
