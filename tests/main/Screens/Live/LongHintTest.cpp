#include "LiveScreenFixture.h"

#include "Platform/Clipboard.h"
#include "Screens/Prompt/PromptWindow.h"

namespace {

constexpr int goingAway = 1001;

/// The live screen beside the teleprompter that follows it, as the application shows them.
struct LongHintTest : LiveScreenFixture {
    PromptWindow prompt{app.feed};
    std::optional<WindowDriver> panel;

    LongHintTest()
    {
        prompt.show();
        panel.emplace(prompt.widget());
    }

    /// Streams `answer` in lines that each carry a piece of it, none of them larger than a line may be.
    void streamAnswer(const std::string &answer)
    {
        const auto reply = holdHint();
        ask("Why us?");
        constexpr size_t pieceSize = 32 * 1024;
        for (size_t at = 0; at < answer.size(); at += pieceSize)
            reply.send(piece(answer.substr(at, pieceSize)));
        reply.send(R"({"done": true})"
                   "\n");
        ASSERT_EVENTUALLY(!app.generating);
    }

    /// The answer shows as `cut` and no more, in the card, within the window, and in the teleprompter.
    void expectShownAs(const QString &cut) const
    {
        EXPECT_EQ(window.texts().filter(cut.first(10)), QStringList{cut});
        EXPECT_LE(window.boundsOf(cut).right(), window.window().width());
        EXPECT_TRUE(panel->shows(u"Why us?\n"_s + cut));
    }

    /// The session still answers.
    void awaitAnswered(const QString &question, const std::string &answer)
    {
        answerNextWith(answer);
        ask(question);
        waitForHint(QString::fromStdString(answer));
        ASSERT_EVENTUALLY(panel->shows(question + u'\n' + QString::fromStdString(answer)));
    }
};

} // namespace

TEST_F(LongHintTest, AnAnswerOfOneLongWordIsShownCutAndBrokenToFitAndIsCopiedWhole)
{
    const std::string word(1 << 20, 'a');
    streamAnswer(word);
    expectShownAs(QString(Feed::longestShown, u'a') + u'…');
    EXPECT_TRUE(app.feed.answer.value() == QString::fromStdString(word));

    window.click("Copy");
    EXPECT_TRUE(clipboardText() == QString::fromStdString(word)) << clipboardText().size();
    copyToClipboard({});
    window.click(QString(Feed::longestShown, u'a') + u'…');
    window.press(QKeySequence::SelectAll);
    window.press(QKeySequence::Copy);
    EXPECT_TRUE(clipboardText() == QString::fromStdString(word)) << clipboardText().size();
    awaitAnswered("And then?", "Still here.");
}

TEST_F(LongHintTest, AMegabyteOfWordsIsShownCut)
{
    const std::string words = wordsOfSize(1'000'000);
    streamAnswer(words);
    expectShownAs(QString::fromStdString(words.substr(0, Feed::longestShown)) + u'…');
    awaitAnswered("And then?", "Still here.");
}

// A line is one piece of an answer: one larger than any event ends the answer as one that cannot be read.
TEST_F(LongHintTest, ALineTooLargeForAnyPieceEndsTheAnswerWithAnError)
{
    answerNextWith("So far " + std::string(1 << 20, 'a'));
    ask("Why us?");
    ASSERT_EVENTUALLY(!app.generating);
    EXPECT_TRUE(window.shows("The server returned an invalid response."));
    EXPECT_FALSE(window.shows("So far"));
    EXPECT_TRUE(panel->shows("Answer incomplete. Retry in the main window."));
    awaitAnswered("And then?", "Still here.");
}

// As for any other message that makes no sense, the pairing ends and asks for a new code.
TEST_F(LongHintTest, APairingMessageTooLargeForAnyHintEndsThePairing)
{
    for (const std::string &answer : {std::string(1 << 20, 'a'), wordsOfSize(1'000'000)}) {
        copyToClipboard(QString::fromStdString(service.newPairingCode()));
        panel->click("Paste Code");
        ASSERT_EVENTUALLY(panel->shows("Waiting for the interviewer."));
        service.sendHint("Why us?", answer);
        ASSERT_EVENTUALLY(panel->shows("Reconnect required"));
        EXPECT_TRUE(app.feed.answer.value().isEmpty());
        EXPECT_EQ(service.lastSocket().closeCode, goingAway);
    }
    copyToClipboard(QString::fromStdString(service.newPairingCode()));
    panel->click("Paste Code");
    ASSERT_EVENTUALLY(panel->shows("Waiting for the interviewer."));
    service.sendHint("Why now?", "It is time");
    ASSERT_EVENTUALLY(panel->shows("Why now?\nIt is time"));
}
