#include "Services/Prompt/Feed.h"

#include "support/StandinFixture.h"
#include "support/TestClock.h"
#include "support/Testing.h"

namespace {

// The WebSocket close code for an endpoint that is going away.
constexpr int goingAway = 1001;

// Members are built in this order and destroyed in reverse, so the clock and the service outlive
// the feed.
struct FeedPairingTest : testing::Test {
    TestClock clock;
    StandinFixture service;
    Feed feed;

    QString newCode() { return QString::fromStdString(service.newPairingCode()); }

    void pair()
    {
        feed.connect(newCode());
        ASSERT_EVENTUALLY(feed.connected);
    }

    /// Sends a hint, and tells whether the text started afresh with it.
    bool restartsWith(const std::string &question, const std::string &answer)
    {
        // The revision is read before the hint is sent, or the change might already be in it.
        const qint64 before = feed.revision;
        service.sendHint(question, answer);
        EXPECT_TRUE(waitUntil([&] {
            return feed.question.value().toStdString() == question && feed.answer.value().toStdString() == answer;
        }));
        return feed.revision != before;
    }
};

TEST_F(FeedPairingTest, SendsOnlyTheBareCodeAndStaysPairedPastTheTimeOut)
{
    const QString code = newCode();
    feed.connect(" \n" + code + "\n");
    EXPECT_TRUE(feed.connecting);
    EXPECT_EQ(feed.status.value(), "Connecting…");
    // One second short of the 20 after which pairing is given up; the full minute further down
    // shows that this limit ends with the pairing.
    clock.advance(19s);

    ASSERT_EVENTUALLY(feed.connected);
    clock.advance(1min);
    EXPECT_TRUE(feed.connected && !feed.connecting);
    EXPECT_EQ(feed.status.value(), "Paired");
    EXPECT_TRUE(feed.answer.value().startsWith("Waiting for the interviewer."));
    EXPECT_THAT(service.lastSocket().texts, testing::ElementsAre(code.toStdString()));
    EXPECT_FALSE(service.lastSocket().upgrade.header("Authorization"));
}

TEST_F(FeedPairingTest, WhatIsNoCodeLeavesThePairingAlone)
{
    pair();
    const QString half(16, u'a');
    // Two codes have the wrong length. The others have 32 characters, as in 16 + 1 + 15, but
    // contain a dot, a blank or letters outside ASCII.
    for (const QString &pasted : QStringList{"", QString(31, u'a'), QString(33, u'a'), half + u'.' + half.chopped(1),
             half + u' ' + half.chopped(1), QString(32, u'é')}) {
        // Clearing the status makes sure that the message below comes from this attempt and not
        // from the one before.
        feed.status = QString();
        feed.connect(pasted);
        EXPECT_EQ(feed.status.value(), "Copy pairing code first") << pasted.toStdString();
        EXPECT_TRUE(feed.connected);
    }
}

TEST_F(FeedPairingTest, OnlyAGrowingAnswerKeepsItsRevision)
{
    pair();
    EXPECT_TRUE(restartsWith("Why us?", "Because"));
    // Binary frames and unknown message types are passed over without ending the pairing or
    // touching the revision.
    service.sendBinary("{}");
    service.sendText(R"({"type": "speech", "text": "ignored"})");
    EXPECT_FALSE(restartsWith("Why us?", "Because of the ledger"));
    // Going back to a shorter answer starts afresh, and so does a new question, even if its answer
    // continues the old one.
    EXPECT_TRUE(restartsWith("Why us?", "Because"));
    EXPECT_TRUE(restartsWith("Why now?", "Because it is time"));

    service.sendText(R"({"type": "hint", "question": null, "answer": "Alone"})");
    ASSERT_EVENTUALLY(feed.answer.value() == "Alone");
    EXPECT_EQ(feed.question.value(), "");
}

TEST_F(FeedPairingTest, TimesOutWithoutReady)
{
    service.withholdReady(true);
    feed.connect(newCode());
    // The code must have arrived before the clock moves, so that the time runs out while the feed
    // waits for the reply.
    ASSERT_EVENTUALLY(!service.lastSocket().texts.empty());
    clock.advance(20s);
    EXPECT_TRUE(feed.needsPairing());
    ASSERT_EVENTUALLY(service.lastSocket().closeCode == goingAway);
    EXPECT_EQ(feed.status.value(), "Timed out");
}

TEST_F(FeedPairingTest, AnyFailureClearsTheTextAndAsksForANewCode)
{
    // A message without a type is a failure, unlike one of an unknown type. The last case has the
    // form of a code, but the service did not issue it.
    const std::function<void()> failures[] = {
        [&] { service.dropSocket(); },
        [&] { service.closeSocket(1000); },
        [&] { service.sendText("{}"); },
        [&] { service.sendText(R"({"type": "hint", "answer": 7})"); },
        [&] { feed.connect(QString(32, u'x')); },
    };
    for (const auto &fail : failures) {
        pair();
        fail();
        ASSERT_EVENTUALLY(feed.needsPairing());
        // A minute later the status is unchanged, so the feed neither reconnects on its own nor
        // reports a time-out afterwards.
        clock.advance(1min);
        EXPECT_EQ(feed.status.value(), "Reconnect required");
        EXPECT_EQ(feed.answer.value(), "");
    }
}

TEST_F(FeedPairingTest, AnotherSourceClosesTheSocketQuietly)
{
    pair();
    // A second pairing replaces the first, so there are two sockets to check, and both must have
    // been closed by the feed.
    pair();
    feed.present("Why us?", "Because");
    ASSERT_EVENTUALLY(service.sockets().at(0).closeCode == goingAway && service.sockets().at(1).closeCode == goingAway);
    EXPECT_TRUE(feed.desktop && !feed.connected);
    EXPECT_EQ(feed.status.value(), "Quorvanta");
}

TEST_F(FeedPairingTest, NeverSendsTheCodeInTheClear)
{
    Configuration plain = configuration();
    plain.socketURL.setScheme("ws");
    setConfiguration(plain);
    feed.connect(newCode());
    // The status is there without waiting, as the feed turns down the "ws" scheme before it opens
    // a socket.
    EXPECT_EQ(feed.status.value(), "Invalid URL");
    EXPECT_TRUE(feed.needsPairing());
}

} // namespace
