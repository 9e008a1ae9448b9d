#include "Session/Live/QuestionPatterns.h"
#include "support/TestClock.h"
#include "support/WorkspaceFixture.h"

namespace {

struct QuestionDetection : testing::Test, WorkspaceFixture {
    /// Lets time pass a millisecond at a time until a question is asked. None if nothing is asked within 6 seconds.
    std::optional<Duration> timeUntilAsked(const std::function<void(Duration)> &meanwhile = [](Duration) {})
    {
        bool isAsked = false;
        const Subscription asking = app.asking.connect([&] { isAsked = true; });
        for (Duration passed = 1ms; passed <= 6s; ++passed) {
            meanwhile(passed);
            clock.advance(1ms);
            if (isAsked)
                return passed;
        }
        return std::nullopt;
    }

    TestClock clock;
};

} // namespace

TEST(QuestionPatterns, TellQuestionsFromOtherSpeech)
{
    for (const QString question : {"请介绍一下你自己", "你为什么想离开现在的公司", "说说 Redis 的持久化",
             "Tell me about yourself", "HOW are releases done", "Right, why did you leave?", "ab?",
             "那 walk me through 这个 design", "这里的 trade-off 呢"})
        EXPECT_TRUE(isQuestionText(question)) << question.toStdString();

    for (const QString other : {"嗯嗯", "好的。", "真的吗？", " okay! ", "Can you hear me?", "你能看到我的屏幕吗",
             "麦克风开了吗", "我先简单介绍一下我们团队做什么", "a?", "👨‍👩‍👧?", "However, we ship weekly",
             "我们用 showcase 环境"})
        EXPECT_FALSE(isQuestionText(other)) << other.toStdString();
}

TEST_F(QuestionDetection, AsksAfter480msOfSilenceInEitherLanguage)
{
    for (const QString question :
        {"你怎么处理线上故障", "Walk me through your last project", "聊聊 Kafka 的 exactly-once"}) {
        say(interviewerChannel, question);
        EXPECT_EQ(timeUntilAsked(), 480ms);
        EXPECT_EQ(app.question.value(), question);
        say(candidateChannel, "What I did was this");
    }
    EXPECT_EQ(timeUntilAsked(), std::nullopt);
    EXPECT_EQ(app.hints.value().size(), 3);
}

TEST_F(QuestionDetection, WaitsWhileTheInterviewerGoesOnButNotForEver)
{
    say(interviewerChannel, "Why us?");
    sayPartly(interviewerChannel, " and why now ");
    EXPECT_EQ(timeUntilAsked(), 1180ms);
    EXPECT_EQ(app.question.value(), "Why us? and why now");

    say(interviewerChannel, "And how would you start?");
    const auto keepTalking = [this](
                                 Duration passed) { sayPartly(interviewerChannel, QString::number(passed.count())); };
    EXPECT_EQ(timeUntilAsked(keepTalking), 4680ms);
}

TEST_F(QuestionDetection, ABurstOfUtterancesAsksOnceAndSmallTalkNever)
{
    say(interviewerChannel, "你能看到我的屏幕吗");
    EXPECT_EQ(timeUntilAsked(), std::nullopt);

    app.clearConversation();
    say(interviewerChannel, "Why Go?");
    clock.advance(479ms);
    say(interviewerChannel, "And not Rust?");
    EXPECT_EQ(timeUntilAsked(), 480ms);
    EXPECT_EQ(app.question.value(), "Why Go? And not Rust?");

    for (const QString fragment : {"对吧", "ok so"}) {
        say(interviewerChannel, fragment);
        EXPECT_EQ(timeUntilAsked(), std::nullopt);
    }
}

TEST_F(QuestionDetection, AQuestionInFourUtterancesKeepsOneHint)
{
    for (const QString piece : {"设计一个短链系统", "for a billion links", "要考虑热点问题", "and keep it cheap"}) {
        say(interviewerChannel, piece);
        EXPECT_EQ(timeUntilAsked(), 480ms);
        clock.advance(25s - 480ms);
    }
    ASSERT_EQ(app.hints.value().size(), 1);
    EXPECT_EQ(app.question.value(), "设计一个短链系统 for a billion links 要考虑热点问题 and keep it cheap");
    EXPECT_EQ(app.selectedHint()->anchorUtteranceID.value(), app.transcript.value().last().id);

    say(interviewerChannel, "How?");
    timeUntilAsked();
    EXPECT_EQ(app.question.value(), "for a billion links 要考虑热点问题 and keep it cheap How?");

    clock.advance(25s - 479ms);
    say(interviewerChannel, "Why so?");
    timeUntilAsked();
    EXPECT_EQ(app.question.value(), "Why so?");
    EXPECT_EQ(app.hints.value().size(), 3);
}

TEST_F(QuestionDetection, AHintIsNotReplacedWhileTheCandidateAnswersFromIt)
{
    say(interviewerChannel, "Why us?");
    timeUntilAsked();
    ASSERT_EVENTUALLY(!app.generating);
    const QString answer = app.answer;
    ASSERT_NE(answer, "");

    sayPartly(candidateChannel, "Well, I have always");
    say(interviewerChannel, "I mean this team");
    EXPECT_EQ(timeUntilAsked(), std::nullopt);
    EXPECT_EQ(app.answer.value(), answer);

    sayPartly(candidateChannel, " ");
    say(interviewerChannel, "in particular");
    EXPECT_EQ(timeUntilAsked(), 480ms);
    EXPECT_EQ(app.hints.value().size(), 1);
}

TEST_F(QuestionDetection, FaceToFaceNothingIsAskedUntilTheInterviewerIsLabelled)
{
    app.online = false;
    say(0, "Why us?", "S1");
    say(0, "Well", "S2");
    say(0, "What else?", "S1");
    sayPartly(0, "somebody goes on");
    EXPECT_EQ(timeUntilAsked(), std::nullopt);

    app.label(app.transcript.value().first(), SpeakerRole::interviewer);
    EXPECT_EQ(timeUntilAsked(), 480ms);
    EXPECT_EQ(app.question.value(), "What else?");

    say(0, "How so?", "S1");
    QStringList roles;
    for (const Utterance &utterance : app.transcript.value())
        roles.append(utterance.role.value_or("-"));
    EXPECT_EQ(roles, (QStringList{"interviewer", "-", "interviewer", "interviewer"}));
}

TEST_F(QuestionDetection, AWaitingQuestionGivesWayToTheUser)
{
    const std::function<void()> interruptions[] = {
        [this] { app.ask("Typed"); },
        [this] { app.stop(true); },
        [this] { app.clearConversation(); },
        [this] { app.label(app.transcript.value().last(), SpeakerRole::me); },
    };
    for (const auto &interrupt : interruptions) {
        say(interviewerChannel, "Why us?");
        interrupt();
        EXPECT_EQ(timeUntilAsked(), std::nullopt);
    }
}
