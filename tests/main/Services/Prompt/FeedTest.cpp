/*
 * Moves a feed between unpaired, presented and pasted text, checking that each start replaces what
 * was shown before and that stopping clears it.
 */
#include "Services/Prompt/Feed.h"

#include "Platform/Clipboard.h"
#include "support/Testing.h"

TEST(Feed, StartsAfreshWithEveryPresentedText)
{
    Feed feed;
    EXPECT_TRUE(feed.needsPairing());
    EXPECT_EQ(feed.status.value(), "Not paired");

    feed.present("Why us?", "Because");
    // Copied as a plain number, so presenting the same text again must still raise the revision by
    // exactly one.
    const qint64 first = feed.revision;
    feed.present("Why us?", "Because");
    EXPECT_EQ(feed.revision.value(), first + 1);
    EXPECT_FALSE(feed.needsPairing());

    feed.stop();
    EXPECT_TRUE(feed.needsPairing());
    EXPECT_EQ(feed.question.value() + feed.answer.value(), "");
    EXPECT_EQ(feed.status.value(), "Disconnected");
}

TEST(Feed, APastedScriptTakesOverUnlessItIsBlank)
{
    Feed feed;
    feed.present("Why us?", "Because");

    copyToClipboard(" \n");
    feed.pasteText();
    EXPECT_EQ(feed.status.value(), "Copy text first");
    EXPECT_EQ(feed.answer.value(), "Because");
    EXPECT_TRUE(feed.desktop);

    // Each emoji is four UTF-16 units, yet 8000 whole ones remain: the limit counts visible
    // characters and splits none.
    copyToClipboard(u'\n' + u"👍🏽"_s.repeated(10'000));
    feed.pasteText();
    EXPECT_TRUE(feed.answer.value() == u"👍🏽"_s.repeated(8000));
    EXPECT_EQ(feed.question.value(), "");
    EXPECT_TRUE(feed.local && !feed.desktop);

    feed.present("Why us?", "Because");
    EXPECT_TRUE(feed.desktop && !feed.local);
}
