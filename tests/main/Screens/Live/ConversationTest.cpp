/*
 * Plays out conversations on the live screen: spoken lines arrive through say() and sayPartly(),
 * questions are typed or taken from a row, and hints stream back beneath the words they answer.
 * Order and sides are judged by the rectangles of the texts. A reply must be set up with
 * answerNextWith() or holdHint() before the step that asks for it; a held one stays open, so the
 * screen can be checked in mid-stream.
 */
#include "LiveScreenFixture.h"

#include "Core/Json.h"
#include "Platform/Clipboard.h"
#include "support/TestClock.h"

namespace {

struct LiveConversationTest : LiveScreenFixture {
    HintRequest lastAsked() const { return json::decode<HintRequest>(service.lastRequest(hintRoute).body); }
    QRect placeOf(const QString &words) const { return window.boundsOf(words); }

    /// More lines than the window holds, none of them a question: "Line 0." and so on.
    void talkAtLength()
    {
        for (int line = 0; line < 30; ++line)
            say(candidateChannel, u"Line %1."_s.arg(line));
    }
};

} // namespace

TEST_F(LiveConversationTest, PartialsBecomeRowsAndAQuestionBringsAHintUnderItsRow)
{
    // Held without a first piece, so the hint stays in its drafting state until the test sends
    // something.
    const auto reply = holdHint();
    startListening();
    EXPECT_TRUE(window.shows("Recording live interview transcript…"));

    sayPartly(candidateChannel, "Well");
    sayPartly(interviewerChannel, "Why do you");
    EXPECT_FALSE(window.shows("Recording live interview transcript…"));
    // The interviewer's partial stands above and to the left, though the candidate's came first.
    EXPECT_LT(placeOf("Why do you").bottom(), placeOf("Well").top());
    EXPECT_LT(placeOf("Why do you").right(), placeOf("Well").left());

    say(interviewerChannel, "Why do you want this role?");
    // countOf() matches whole texts, so 0 means the final line took the partial's place instead of
    // joining it.
    EXPECT_EQ(countOf("Why do you"), 0);
    ASSERT_EVENTUALLY(window.shows("Drafting answer from your materials…"));
    say(candidateChannel, "Well, let me think.");

    // Sources come on a line of their own before the first piece. A kind the screen knows is
    // translated, "简历" to "Resume"; another, such as "其他", is shown as it came.
    reply.send(R"({"sources": [{"kind": "简历", "title": "CV"}, {"kind": "其他", "title": "Notes"}]})"
               "\n"
        + piece("Payments"));
    ASSERT_EVENTUALLY(window.shows("Payments"));
    EXPECT_THAT(window.texts(), testing::IsSupersetOf({"Resume · CV", "其他 · Notes"}));
    EXPECT_FALSE(window.shows("Drafting answer"));
    EXPECT_FALSE(window.find("Copy"));
    EXPECT_LT(placeOf("Why do you want this role?").bottom(), placeOf("Payments").top());
    // The candidate's line was said before the first piece came, yet the answer goes in above it,
    // under its question.
    EXPECT_LT(placeOf("Payments").bottom(), placeOf("Well, let me think.").top());

    reply.send(lastPiece(" matter."));
    waitForHint("Payments matter.");
    EXPECT_TRUE(window.find("Copy"));
}

TEST_F(LiveConversationTest, MarkingASpeakerChangesAllTheirRowsAndAHintFollows)
{
    window.click("Face-to-Face");
    startListening();
    // All three lines share channel 0, so only the speaker's name tells them apart.
    say(0, "Welcome.", "speaker-1");
    say(0, "Thank you.", "speaker-2");
    say(0, "Why do you want this role?", "speaker-1");
    EXPECT_EQ(countOf("Unlabeled Speaker"), 3);

    answerNextWith("Payments matter.");
    // One click marks both rows of speaker-1, and the question among them brings the hint.
    window.click("Mark as Interviewer");
    EXPECT_EQ(countOf("Interviewer"), 2);
    waitForHint("Payments matter.");

    window.click("Mark as Me");
    EXPECT_EQ(countOf("Unlabeled Speaker"), 0);
    EXPECT_EQ(countOf("Hint"), 2);
    EXPECT_GT(placeOf("Thank you.").left(), placeOf("Welcome.").right());
}

TEST_F(LiveConversationTest, AsksByTypingOnARowAndFromMyOwnWords)
{
    window.fill(questionField, "  ");
    EXPECT_FALSE(window.isEnabled("Generate Hint"));
    answerNextWith("First.");
    ask("Why us?");
    waitForHint("First.");
    EXPECT_EQ(countOf("Why us?"), 1) << "in its bubble, and no longer in the field";

    answerNextWith("Better.");
    window.click("Regenerate");
    waitForHint("Better.");
    EXPECT_EQ(countOf("AI Prompt Hint"), 1);

    startListening();
    say(interviewerChannel, "We build ledgers.");
    // There is nothing to continue until the candidate has spoken.
    EXPECT_FALSE(window.find("Continue Mine"));
    say(candidateChannel, "So do I.");
    answerNextWith("On ledgers.");
    window.click("Hint");
    waitForHint("On ledgers.");
    EXPECT_EQ(lastAsked().question, "We build ledgers.");
    EXPECT_LT(placeOf("On ledgers.").bottom(), placeOf("So do I.").top());

    const auto reply = holdHint(piece("And then"));
    window.click("Continue Mine");
    ASSERT_EVENTUALLY(window.shows("And then"));
    EXPECT_TRUE(lastAsked().continueFromMe);
    window.click("Stop Generating");
    // Stopping drops the request but keeps the words that had already arrived.
    ASSERT_EVENTUALLY(reply.abandoned());
    EXPECT_TRUE(window.shows("And then"));
    EXPECT_EQ(countOf("Regenerate"), 2);

    holdHint();
    window.click("Continue Mine");
    window.click("Stop Generating");
    EXPECT_EQ(countOf("Regenerate"), 2) << "a hint without a word has no actions";
    // A hint stopped before its first word leaves the feed's answer empty, not filled with the
    // previous hint's words.
    EXPECT_EQ(app.feed.answer.value(), "");
}

TEST_F(LiveConversationTest, TheCopiedMarkMovesToTheHintCopiedLast)
{
    answerNextWith("**One**");
    ask("First?");
    waitForHint("One");
    answerNextWith("Two");
    ask("Second?");
    waitForHint("Two");

    TestClock clock;
    window.click("Copy");
    // The clipboard gets the answer with its marks, while the screen shows "One".
    EXPECT_EQ(clipboardText(), "**One**");
    clock.advance(1500ms);
    // The first hint's button now reads "Copied", so the only "Copy" left is the second hint's.
    window.click("Copy");
    EXPECT_EQ(clipboardText(), "Two");
    // 3000 ms after the first copy but 1500 ms after the second: the mark runs from the latest
    // copy, so it still shows, on the lower hint. At 2000 ms after that copy it is gone.
    clock.advance(1500ms);
    EXPECT_EQ(countOf("Copied"), 1);
    EXPECT_GT(placeOf("Copied").top(), placeOf("Copy").bottom());
    clock.advance(500ms);
    EXPECT_EQ(countOf("Copied"), 0);
}

TEST_F(LiveConversationTest, SendToPanelReplacesAScriptWhetherOrNotThePanelShows)
{
    answerNextWith("Payments matter.");
    ask("Why us?");
    waitForHint("Payments matter.");

    // The order matters: the first pass finds the panel hidden and opens it, which gives the
    // second pass its visible panel.
    for (const bool wasVisible : {false, true}) {
        ASSERT_EQ(app.panelVisible.value(), wasVisible);
        copyToClipboard("My script");
        // Puts the script in the feed, so the hint's question and answer can only be back through
        // Send to Panel.
        app.feed.pasteText();
        window.click("Send to Panel");
        EXPECT_TRUE(app.panelVisible);
        EXPECT_EQ(app.feed.question.value(), "Why us?");
        EXPECT_EQ(app.feed.answer.value(), "Payments matter.");
    }
}

TEST_F(LiveConversationTest, TheStreamingMarkStaysWithTheHintBeingGenerated)
{
    answerNextWith("Finished.");
    ask("First?");
    waitForHint("Finished.");
    const auto reply = holdHint(piece("Unfinished"));
    ask("Second?");
    ASSERT_EVENTUALLY(window.shows("Unfinished"));

    // Only the finished hint has actions yet, so this sends the first one while the second still
    // streams. The feed must then keep "Finished." even after the second is done.
    window.click("Send to Panel");
    EXPECT_EQ(countOf("Regenerate"), 1);
    EXPECT_LT(placeOf("Regenerate").bottom(), placeOf("Unfinished").top());

    reply.send(lastPiece(" no more."));
    waitForHint("Unfinished no more.");
    EXPECT_EQ(countOf("Regenerate"), 2);
    EXPECT_EQ(app.feed.answer.value(), "Finished.");
}

TEST_F(LiveConversationTest, FollowsTheNewestLineUnlessScrolledAway)
{
    startListening();
    talkAtLength();
    EXPECT_FALSE(window.find("Jump to Bottom"));
    window.wheel("Line 29.", -8);
    // The row to keep still: a question, its hint and a partial are all added below it, and its
    // rectangle must not change.
    const QRect reading = placeOf("Line 20.");

    answerNextWith("Payments matter.");
    say(interviewerChannel, "Why do you want this role?");
    sayPartly(candidateChannel, "Well");
    // The hint arrives out of sight, so the wait is on the application's state, not on the screen.
    ASSERT_EVENTUALLY(!app.answer.value().isEmpty() && !app.generating);
    EXPECT_EQ(placeOf("Line 20."), reading);

    window.click("Jump to Bottom");
    ASSERT_EVENTUALLY(window.shows("Payments matter."));
    EXPECT_FALSE(window.find("Jump to Bottom"));
    EXPECT_LT(placeOf("Well").bottom(), placeOf(questionField).top());

    // Far from the end again, yet asking a question brings its hint into view without Jump to
    // Bottom.
    window.wheel("Line 29.", -30);
    answerNextWith("In sight.");
    ask("And then?");
    waitForHint("In sight.");
}

TEST_F(LiveConversationTest, ASelectionStaysPutThroughTheStreamUntilJumpToBottom)
{
    startListening();
    talkAtLength();
    const auto reply = holdHint(piece("Keep this"));
    ask("Why us?");
    ASSERT_EVENTUALLY(window.shows("Keep this"));
    const QRect words = placeOf("Keep this");
    window.hover("Keep this");
    // One pixel inside each edge, at mid-height, so the drag covers exactly these words.
    window.drag({words.left() + 1, words.center().y()}, {words.right() - 1, words.center().y()});

    say(candidateChannel, "One more line.");
    // The doubled backslashes put the escape \n into the JSON text; a real line break would split
    // the line that carries the piece.
    reply.send(piece("\\n\\nNot that."));
    ASSERT_EVENTUALLY(window.shows("Not that."));
    EXPECT_EQ(placeOf("Keep this\nNot that.").top(), words.top());
    // The selection must still cover only the words dragged over, not the paragraph that has since
    // joined them.
    window.press(QKeySequence::Copy);
    EXPECT_EQ(clipboardText(), "Keep this");

    window.click("Jump to Bottom");
    window.hover("Keep this\nNot that.");
    // After the jump the view follows the stream again, even with the pointer resting on the hint.
    reply.send(lastPiece("\\n\\nThe end."));
    waitForHint("The end.");
    EXPECT_FALSE(window.find("Jump to Bottom"));
}

TEST_F(LiveConversationTest, ClearsOnlyAfterTheSessionAndAConfirmation)
{
    EXPECT_FALSE(window.find("Clear Transcript"));
    startListening();
    say(candidateChannel, "Hello.");
    EXPECT_FALSE(window.find("Clear Transcript"));
    app.stop(false);

    window.click("Clear Transcript");
    window.click("Cancel");
    EXPECT_TRUE(window.shows("Hello."));

    window.click("Clear Transcript");
    ASSERT_TRUE(window.shows("Clear current transcript and AI hints?"));
    // The confirmation's button has the same words as the one that opened it; this second click is
    // the one that clears.
    window.click("Clear Transcript");
    EXPECT_FALSE(window.shows("Hello."));
    EXPECT_TRUE(window.shows("Click Start Live Interview on the right"));
}
