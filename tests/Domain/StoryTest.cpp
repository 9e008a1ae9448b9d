/*
 * Covers the rules stories keep without asking the service: who owns one, when it can be edited,
 * which links lead to it, how imported prompts join a round, and how a filter becomes a catalog
 * address. Most cases start from one complete story with a few members added. The link test sets
 * the global configuration first, since the accepted host comes from there.
 */
#include "Core/Json.h"
#include "Domain/AppError.h"
#include "Domain/StoryDraft.h"
#include "Domain/StoryFilter.h"
#include "Platform/Configuration.h"

#include <gtest/gtest.h>

namespace {

// Further members must start with a comma. Without them the story has no access, rounds,
// reflection or edit token, as in a listing.
InterviewStory story(const QByteArray &furtherMembers = {})
{
    return json::decode<InterviewStory>(R"({"id": "3f2a77aa-0000-4000-8000-00000000000b", "revision_id": "v",
        "creator_id": "u", "author": "Mei", "company": "Fernway", "role": "Engineer", "location": "Oslo",
        "month": "2026-03", "title": "Title", "preview": "Preview", "kind": "intern", "outcome": "offer",
        "version": 1, "minutes": 2, "question_count": 0, "price_cents": 199, "round_names": [])"
        + furtherMembers + '}');
}

TEST(Story, BelongsToTheUserOnlyWhenTheServiceSaysSo)
{
    EXPECT_TRUE(story(R"(, "access": "owner")").isOwn());
    EXPECT_FALSE(story(R"(, "access": "free")").isOwn());
    EXPECT_FALSE(story().isOwn());
}

TEST(Story, BecomesADraftOnlyWithItsBodyAndEditToken)
{
    // An empty list of rounds is enough, as the body must be present but need not hold questions.
    EXPECT_EQ(StoryDraft::from(story(R"(, "rounds": [], "reflection": "Rest", "edit_token": "t")")),
        (StoryDraft{"t", "Mei", "Fernway", "Engineer", "Oslo", "2026-03", "Title", "Preview", "intern", "offer", 199,
            {}, "Rest"}));
    // Each case leaves out one of the three members that a draft requires.
    for (const char *members : {R"(, "rounds": [], "reflection": "")", R"(, "rounds": [], "edit_token": "t")",
             R"(, "reflection": "", "edit_token": "t")"})
        EXPECT_THROW(StoryDraft::from(story(members)), AppError) << members;
}

TEST(Story, ALinkIsRecognisedOnlyForAStoryPageOnTheWebHost)
{
    setConfiguration({.webURL = QUrl("https://stories.example")});
    const QString id = story().id;
    EXPECT_EQ(story().publicURL().toString(), "https://stories.example/stories/" + id);

    for (const QString address : {"https://stories.example/stories/%1", "HTTPS://WWW.stories.example/stories/%1/?a#b"})
        EXPECT_EQ(InterviewStoryLink::from(address.arg(id.toUpper())), InterviewStoryLink{id}) << qPrintable(address);
    // The match is otherwise strict: even the default port, a user name, a capital in the path, a
    // further path segment or braces around the identifier rule a link out.
    for (const QString address : {
             "http://stories.example/stories/%1",
             "https://stories.example:443/stories/%1",
             "https://mei@stories.example/stories/%1",
             "https://stories.example.net/stories/%1",
             "https://stories.example/Stories/%1",
             "https://stories.example/stories/%1/read",
             "https://stories.example/stories/{%1}",
         })
        EXPECT_FALSE(InterviewStoryLink::from(address.arg(id))) << qPrintable(address);
}

TEST(StoryRound, ImportedPromptsFillBlanksAndSkipDuplicates)
{
    // The emoji takes two UTF-16 units, so this is 1200 units long. It still fits, and one more
    // character does not.
    const QString longest = QString("😀").repeated(600);
    StoryRound round{"", {{" Why us? ", ""}, {"", "notes"}, {" ", "\n"}}};
    // The maximum is 20 and two questions are in use. The one with notes alone counts as used,
    // while the one of mere whitespace is free.
    EXPECT_EQ(round.availableSlots(), 18);

    // "WHY US?" repeats the first question apart from case and spaces. " What is X? " is trimmed
    // and takes the blank place, its lower-case twin is skipped, and so are the empty and the
    // overlong prompt. With no blank left, longest is appended.
    round.insertPrompts({"WHY US?", " What is X? ", "what is x?", "", longest + '!', longest});
    EXPECT_EQ(
        round.questions, (QList<StoryQuestion>{{" Why us? ", ""}, {"", "notes"}, {"What is X?", ""}, {longest, ""}}));
}

TEST(StoryRound, TakesNoMoreThanTwentyQuestions)
{
    StoryRound round{"", QList<StoryQuestion>(18, {"Asked", ""})};
    // 18 questions leave room for two, so "c" is dropped.
    round.insertPrompts({"a", "b", "c"});
    EXPECT_EQ(round.questions.size(), 20);
    EXPECT_EQ(round.questions.last().prompt, "b");

    // With 21 questions the result stops at 0 and does not turn negative.
    round.questions.append(StoryQuestion{"One too many", ""});
    EXPECT_EQ(round.availableSlots(), 0);
}

TEST(StoryFilter, BuildsASortedQueryOfWhatIsSet)
{
    const StoryFilter filter{"x+y..z &", QString(100, 'c'), "u", "", "", "top", "saved", "2026", "abc"};
    // Names are in alphabetical order, empty members are left out, and the 100-character company
    // is cut to 80. The dots are escaped along with the plus sign, the space and the ampersand.
    EXPECT_EQ(filter.path(40),
        "/api/stories/catalog?company=" + QString(80, 'c')
            + "&creator=u&limit=3&offset=40&q=x%2By%2E%2Ez%20%26&shelf=saved&similar_to=abc&since=2026&sort=top");

    StoryFilter search;
    // A flag is one visible character made of two code points. After 119 letters the first flag is
    // the 120th character and is kept whole; the second is cut.
    search.q = QString(119, 'q') + "🇳🇴🇳🇴";
    EXPECT_TRUE(search.path(0).contains("q%F0%9F%87%B3%F0%9F%87%B4&"));
}

} // namespace
