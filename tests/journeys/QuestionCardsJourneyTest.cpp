// A new user's main road through the Q&A cards: write a card, answer it, have it judged, and study it the next day.

#include "Session/Workspace.h"
#include "support/ApplicationFixture.h"

TEST(QuestionCardsJourney, ACardIsWrittenAnsweredJudgedAndStudied)
{
    ApplicationFixture fixture;
    WindowDriver &window = fixture.window;
    window.click(u"Library"_s);
    window.click(u"Q&A Cards"_s);
    window.get(u"No Q&A Cards"_s);

    window.click(u"New Q&A Card"_s);
    window.fill(u"Interview Question"_s, u"Why Q&A & flash cards?"_s);
    window.click(u"Save"_s);
    window.get(u"Q&A card created."_s);
    // The "&" of a title is shown, not taken for a mnemonic.
    EXPECT_TRUE(window.shows(u"Why Q&A & flash cards?"_s));

    window.fill(u"Your refined answer"_s, u"Spacing beats cramming."_s);
    window.click(u"Save Draft"_s);
    window.get(u"Answer saved."_s);
    window.click(u"Submit for AI Feedback"_s);
    window.get(u"AI Evaluation"_s);
    window.click(u"Mark Mastered"_s);
    window.get(u"Marked as mastered."_s);

    window.click(u"AI Generate Set"_s);
    window.fill(u"Topic, e.g., Distributed Systems High-Frequency Q&A…"_s, u"Caching"_s);
    window.click(u"Generate"_s);
    window.get(u"Topic Q&A set generated."_s);
    window.click(u"Caching"_s);
    ASSERT_EVENTUALLY(window.shows(u"All 8"_s));
    window.click(u"All Cards"_s);

    window.click(u"Study (1)"_s);
    window.press(Qt::Key_Space);
    window.get(u"Spacing beats cramming."_s);
    window.press(Qt::Key_4);
    window.get(u"Daily Study Complete!"_s);
    window.click(u"Back to Cards"_s);
    ASSERT_EVENTUALLY(window.shows(u"All Caught Up"_s));
}
