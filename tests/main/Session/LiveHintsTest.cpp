#include "Core/Json.h"
#include "support/WorkspaceFixture.h"

namespace {

const std::string hintRoute = "POST /api/interviews/live/hint";

std::string piece(const std::string &words)
{
    return R"({"delta": ")" + words + "\"}\n";
}

struct LiveHintsTest : testing::Test, WorkspaceFixture {
    /// Has the next hint begin with `words` and stay open.
    standin::HeldReply holdHint(const std::string &words)
    {
        return service.streamNext(hintRoute, standin::Reply::lines(piece(words)));
    }

    /// What the service was asked, once it has answered.
    HintRequest answeredRequest()
    {
        EXPECT_TRUE(waitUntil([this] { return !app.generating; }));
        return json::decode<HintRequest>(service.lastRequest(hintRoute).body);
    }
};

} // namespace

TEST_F(LiveHintsTest, ATypedQuestionStreamsIntoItsHintAndTheTeleprompter)
{
    const auto reply = holdHint("Start ");
    app.draft = " Why us?\n";
    app.askDraft();
    EXPECT_EQ(app.draft.value(), "");
    EXPECT_EQ(app.feed.question.value(), "Why us?");
    EXPECT_EQ(app.feed.answer.value(), "Generating suggestion…");
    ASSERT_EVENTUALLY(app.answer.value() == "Start ");
    EXPECT_TRUE(app.generating);

    reply.send(R"({"sources": [{"kind": "简历", "title": "CV"}]})"
               "\n"
               R"({"delta": "here", "done": true})"
               "\n");
    ASSERT_EVENTUALLY(!app.generating);
    const SharedHint hint = app.selectedHint();
    EXPECT_TRUE(hint->isManualQuestion);
    EXPECT_EQ(hint->answer.value(), "Start here");
    EXPECT_EQ(app.feed.answer.value(), "Start here");
    EXPECT_EQ(app.references.value(), (QList<HintChunk::Source>{{"简历", "CV"}}));
    EXPECT_EQ(hint->references.value(), app.references.value());
}

TEST_F(LiveHintsTest, TheRequestCarriesTheConversationBeforeTheQuestionAndTheChoices)
{
    app.job = "j1";
    app.answerStyle = LiveAnswerStyle::guided;
    say(interviewerChannel, " Hello. ");
    say(interviewerChannel, "Welcome.");
    say(candidateChannel, u"dropped"_s + QString(1500, u'好'));
    say(interviewerChannel, "Think of an outage.");
    say(interviewerChannel, "Why did it happen?");
    sayPartly(candidateChannel, u"dropped"_s + QString(800, u'm'));
    const HintRequest expected{
        .question = "Think of an outage. Why did it happen?",
        .history = {{"interviewer", "Hello. Welcome."}, {"me", QString(1500, u'好')}},
        .myRecentSpeech = QString(800, u'm'),
        .jobId = "j1",
        .answerStyle = "guided",
    };
    app.askAbout(app.transcript.value().last());
    EXPECT_EQ(answeredRequest(), expected);

    const SharedHint hint = app.selectedHint();
    app.ask(QString(2000, u'q'));
    EXPECT_EQ(answeredRequest().question, QString(1600, u'q'));

    app.regenerateHint(*hint);
    EXPECT_EQ(hint->answer.value(), "");
    EXPECT_EQ(answeredRequest(), expected);
    EXPECT_EQ(app.hints.value().size(), 2);
    EXPECT_EQ(app.selectedHint(), hint);
    EXPECT_NE(hint->answer.value(), "");
}

TEST_F(LiveHintsTest, ContinuingUsesTheBestQuestionAtHandAndTheWholeConversation)
{
    EXPECT_FALSE(app.hasMySpeech);
    sayPartly(candidateChannel, "So");
    EXPECT_TRUE(app.hasMySpeech);
    app.continueMyAnswer();
    EXPECT_EQ(answeredRequest().question, "Please continue smoothly from what I just said and wrap up.");

    app.clearConversation();
    say(interviewerChannel, "Your last role.");
    say(candidateChannel, "I led the team");
    app.continueMyAnswer();
    const HintRequest request = answeredRequest();
    EXPECT_EQ(request.question, "Your last role.");
    EXPECT_TRUE(request.continueFromMe);
    EXPECT_EQ(request.history.size(), 2);
    EXPECT_FALSE(app.selectedHint()->isManualQuestion);
}

TEST_F(LiveHintsTest, AHintThatIsNotSelectedGrowsOutOfSight)
{
    app.ask("First");
    answeredRequest();
    const QString firstAnswer = app.answer;
    const auto reply = holdHint("One ");
    app.ask("Second");
    const SharedHint second = app.selectedHint();

    app.selectHint(0);
    reply.send(piece("two"));
    ASSERT_EVENTUALLY(second->answer.value() == "One two");
    EXPECT_EQ(app.answer.value(), firstAnswer);
    EXPECT_EQ(app.feed.answer.value(), firstAnswer);
    EXPECT_EQ(app.generatingHintID.value(), second->id);
}

TEST_F(LiveHintsTest, LinesThatArriveTogetherGrowTheAnswerOnce)
{
    const auto reply = holdHint("One ");
    app.ask("Why us?");
    const SharedHint hint = app.selectedHint();
    ASSERT_EVENTUALLY(hint->answer.value() == "One ");

    // Each growth copies the whole answer, which a long one pays for at every line of a burst.
    int growths = 0;
    const Subscription watched = observe(hint->answer, [&growths] { ++growths; });
    reply.send(piece("two ") + piece("three ") + R"({"sources": [{"kind": "简历", "title": "CV"}]})" + "\n"
        + piece("four ") + piece("five"));
    ASSERT_EVENTUALLY(hint->answer.value() == "One two three four five");
    EXPECT_EQ(growths, 2) << "once before the sources, once after";
    EXPECT_EQ(hint->references.value(), (QList<HintChunk::Source>{{"简历", "CV"}}));
    EXPECT_EQ(app.feed.answer.value(), "One two three four five");
}

TEST_F(LiveHintsTest, EveryWayOutClosesTheTransferAndKeepsWhatArrived)
{
    const std::function<void()> waysOut[] = {
        [this] { app.cancelGeneration(); },
        [this] { app.ask("A newer question"); },
        [this] { app.stop(true); },
        [this] { app.clearConversation(); },
        [this] { app.logout(); },
    };
    for (const auto &leave : waysOut) {
        const auto reply = holdHint("So far");
        app.ask("Why us?");
        const SharedHint hint = app.selectedHint();
        ASSERT_EVENTUALLY(hint->answer.value() == "So far");
        leave();
        ASSERT_EVENTUALLY(reply.abandoned() && !app.generating);
        EXPECT_EQ(hint->answer.value(), "So far");
        EXPECT_EQ(app.generatingHintID.value(), std::nullopt);
        EXPECT_EQ(app.error.value(), "");
    }
}

TEST_F(LiveHintsTest, AFailureIsShownInBothWindowsAndKeepsWhatArrived)
{
    service.replaceNext(hintRoute, standin::Reply::lines(piece("So far")));
    app.ask("Why us?");
    ASSERT_EVENTUALLY(!app.generating);
    EXPECT_EQ(app.error.value(), "Answer stream interrupted. Please retry.");
    EXPECT_EQ(app.answer.value(), "So far");
    EXPECT_EQ(app.feed.answer.value(), "So far\nAnswer incomplete. Retry in the main window.");
}

TEST_F(LiveHintsTest, ARefusedTokenIsRefreshedOnceAndThenEndsTheSession)
{
    service.expireAccessTokens();
    app.ask("Why us?");
    answeredRequest();
    EXPECT_EQ(service.requestCount(hintRoute), 2u);
    EXPECT_NE(app.answer.value(), "");

    service.replaceAlways(hintRoute, standin::Reply::refusal(401, "No"));
    app.ask("Why now?");
    ASSERT_EVENTUALLY(!app.session.value());
    EXPECT_EQ(service.requestCount(hintRoute), 4u);
    EXPECT_EQ(app.signInNotice.value(), "Your session expired. Please sign in again.");
    EXPECT_FALSE(app.generating);

    app.ask("Anybody?");
    EXPECT_TRUE(app.showLogin);
    EXPECT_TRUE(app.hints.value().isEmpty());
    restart();
    EXPECT_FALSE(app.session.value());
}

TEST_F(LiveHintsTest, APieceOrALevelWakesOnlyWhatShowsItAlsoInALongInterview)
{
    startListening();
    for (int count = 0; count <= 400; ++count)
        say(count % 2, u"Statement %1"_s.arg(count));
    for (int count = 0; count < 40; ++count) {
        app.ask(u"Question %1"_s.arg(count));
        answeredRequest();
    }
    const auto reply = holdHint("One ");
    app.ask("The last question");
    ASSERT_EVENTUALLY(app.answer.value() == "One ");
    EXPECT_EQ(app.transcript.value().first().text, "Statement 1");
    EXPECT_EQ(app.hints.value().first()->question.value(), "Question 1");
    EXPECT_EQ(app.hintIndex.value(), 39);

    QStringList woken;
    std::vector<Subscription> views;
    const auto show = [&](const QString &name, const auto &...properties) {
        (views.push_back(observe(properties, [&woken, name] { woken.append(name); })), ...);
    };
    for (const SharedHint &hint : app.hints.value())
        show(hint->question, hint->answer, hint->references);
    show("answer", app.answer);
    show("teleprompter", app.feed.answer, app.feed.question, app.feed.revision, app.feed.status);
    show("meters", app.audioLevels);
    show("partial", app.partial);
    show("the rest", app.transcript, app.hints, app.hintIndex, app.question, app.references, app.generating,
        app.hasMySpeech, app.meTurnCount, app.listening, app.session, app.error);

    reply.send(piece("two"));
    ASSERT_EVENTUALLY(app.answer.value() == "One two");
    audio->options.onLevel(candidateChannel, 0.5);
    sayPartly(candidateChannel, "Well");
    EXPECT_EQ(woken, (QStringList{"The last question", "answer", "teleprompter", "meters", "partial"}));
}
