/*
 * Follows interview stories through the repository from both sides: a reader who browses, rates
 * and blocks, and an author who drafts, submits and retires. An author's steps build on each
 * other, since each save returns the story whose identifier and edit token the next step needs,
 * and submitting also needs the current terms from the catalog. Review finishes some time after
 * submission and is polled for.
 */
#include "Data/RepositoryFixture.h"

#include "Domain/Knowledge.h"
#include "Domain/StoryEarnings.h"
#include "Domain/StoryFilter.h"
#include "Domain/StoryImport.h"
#include "Domain/StoryKey.h"
#include "Platform/Configuration.h"

namespace {

class Stories : public RepositoryFixture {
protected:
    // Runs before each test, so the catalog, recordings and knowledge documents read below are
    // present.
    Stories() { server.addSampleData(account); }
};

TEST_F(Stories, AReaderReactsReportsAndBlocks)
{
    const InterviewStory listed = await(stories.catalog({.price = "free"}, 0)).items.value(0);
    // Listings leave out the rounds; fetching the single story with the second argument true
    // brings them.
    EXPECT_FALSE(listed.rounds);
    EXPECT_TRUE(await(stories.item(listed.id, true)).rounds);
    EXPECT_EQ(await(stories.feedback(listed.id, {.saved = true, .rating = 4})).myRating, 4);
    EXPECT_TRUE(withID(await(stories.catalog({.shelf = "saved"}, 0)).items, listed.id));
    // The report names the revision that was read as well as the story.
    await(stories.report(listed.id, listed.revisionId, "other", ""));

    await(stories.block(listed.creatorId, true));
    EXPECT_TRUE(withID(await(stories.blocks()), listed.creatorId));
    await(stories.block(listed.creatorId, false));
    EXPECT_FALSE(withID(await(stories.blocks()), listed.creatorId));
}

TEST_F(Stories, AnAuthorDraftsSubmitsAndRetires)
{
    // The first member, the edit token, is empty because this draft has not been saved yet.
    const StoryDraft written{{}, "Mei", "Fernway", "Engineer", "Oslo", "2026-03", "Title", "Preview", "intern", "offer",
        0, {{"HR", {{"Why us?", "Fit"}}}}, "Rest"};
    const QString discarded = await(stories.save(written, {})).id;
    // Applied to a draft that was not submitted, this discards it, so it disappears from the
    // author's drafts.
    await(stories.changeSubmission(await(stories.draft(discarded))));
    EXPECT_FALSE(withID(await(stories.drafts(0)), discarded));

    InterviewStory story = await(stories.save(written, {}));
    // Turning a story back into a draft needs its rounds, reflection and edit token, all of which
    // the reply to the first save must therefore hold.
    story = await(stories.save(StoryDraft::from(story), story.id));
    const StoryPage terms = await(stories.catalog({}, 0));
    ASSERT_TRUE(terms.canSubmit());
    // Uses the token from the latest save, and repeats the share and review policy just read from
    // the catalog as the terms agreed to.
    story = await(stories.submit(story.id, {story.editToken.value(), true, terms.creatorBps, terms.reviewPolicy}));
    EXPECT_TRUE(story.moderation.value().active());

    ASSERT_TRUE(waitUntil([&] { return await(stories.reviewStatus(story.id)).status == "published"; }));
    EXPECT_TRUE(await(stories.item(story.id, false)).isOwn());
    await(stories.retire(story.id));
    // A retired story can still be fetched by its author, with its status changed.
    EXPECT_EQ(await(stories.draft(story.id)).status, "retired");
}

TEST_F(Stories, RecordingsAndDocumentsSeedADraft)
{
    const StoryRecording recording = await(stories.recordings(0)).items.value(0);
    EXPECT_FALSE(await(stories.prompts(recording, 0)).items.isEmpty());

    const StoryAudioParseHints hints{"Fernway", "", "", "", "auto"};
    EXPECT_EQ(await(stories.parseAudioStory(recording.id, hints)).draft.company, "Fernway");
    EXPECT_EQ(await(stories.parseDocumentStory(first(repository.knowledge()).id, hints)).draft.company, "Fernway");
}

TEST_F(Stories, EarningsAndKeys)
{
    await(stories.refreshConnect());
    EXPECT_FALSE(await(stories.earnings(0)).countries.isEmpty());

    const StoryKey key = await(stories.newKey({"Editor", 30, true, 100}));
    EXPECT_TRUE(key.token);
    EXPECT_EQ(withID(await(stories.keys()), key.id).value().dailyLimit, 100);
    await(stories.revoke(key.id));
    EXPECT_FALSE(withID(await(stories.keys()), key.id));
}

TEST_F(Stories, OnboardingLeadsOnlyToThePayoutHost)
{
    // Copies the current configuration so that nothing but the payout host differs.
    Configuration withPayouts = configuration();
    withPayouts.payoutHost = "pay.example";
    setConfiguration(withPayouts);

    // The canned reply serves one request, so each call sets its own before asking to onboard.
    const auto onboard = [&](const std::string &address) {
        server.replaceNext(
            "POST /api/stories/earnings/connect", standin::Reply::json(R"({"url": ")" + address + "\"}"));
        return stories.onboard("US");
    };
    EXPECT_EQ(await(onboard("https://pay.example/setup?a=b")), QUrl("https://pay.example/setup?a=b"));
    // In turn: not https, a subdomain of the host, the host's name used as the user name for
    // other.example, and no host at all.
    for (const char *address :
        {"http://pay.example/", "https://a.pay.example/", "https://pay.example@other.example/", "https:///setup"})
        EXPECT_EQ(errorOf(onboard(address)), AppError::invalidURL()) << address;
}

} // namespace
