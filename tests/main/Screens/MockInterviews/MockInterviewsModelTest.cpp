/*
 * Drives the mock interviews model against a test service whose replies can be replaced, held back
 * or streamed piece by piece. A session is created on the service, the model loads its lists and
 * opens the session, and answers go out through draft and sendReply while the reply grows in
 * messages. Much of the code is about order: replies must be arranged before the request that
 * takes them, and a turn or load overtaken by a newer one may change neither the text, the
 * streaming flag nor the error message.
 */
#include "Screens/MockInterviews/MockInterviewsModel.h"

#include "Core/Json.h"
#include "Session/Workspace.h"
#include "support/WorkspaceFixture.h"

using standin::event;
using standin::Reply;

namespace {

// The part of a sent turn that the tests read back. The description below names message so that
// json::decode can fill it.
struct SentAnswer {
    QString message;
};
BOOST_DESCRIBE_STRUCT(SentAnswer, (), (message))

constexpr auto streamRoute = "POST /api/interviews/*/stream";
// Only the beginning of the greeting, so it has to be compared with startsWith.
constexpr auto opening = "Welcome. I am the stand-in's sample interviewer";

struct MockInterviewsModelTest : testing::Test, WorkspaceFixture {
    // Goes straight to the service and past the model. A model loaded afterwards finds the session
    // in its list, while one that is already loaded has to be told through takeCreated or load
    // again.
    InterviewSession createSession(const std::string &role = "business")
    {
        const Reply reply = service.call(service.account, "POST", "/api/interviews",
            R"({"type": "general", "persona": "friendly", "role": ")" + role
                + R"(", "language": "en", "job_id": null, "resume_id": null, "custom_prompt": null,
                "cross_function": null})");
        return json::decode<InterviewSession>(QByteArray::fromStdString(reply.body));
    }

    // Returns once the first load is over, whether or not parts of it failed, so a caller that
    // arranges failures must do so before this call.
    std::shared_ptr<MockInterviewsModel> loadedModel()
    {
        auto model = std::make_shared<MockInterviewsModel>(app);
        EXPECT_TRUE(waitUntil([&] { return !model->loading.value(); }));
        return model;
    }

    /// Opens the session and waits until it is shown and quiet.
    void openQuietly(MockInterviewsModel &model, const QString &id)
    {
        // When the session is already the shown one, isSelected holds from the start, and it is
        // isOpening that makes the wait cover the new load.
        model.open(id);
        ASSERT_EVENTUALLY(!model.isOpening() && model.isSelected(id) && !model.streaming.value());
    }

    static QStringList contents(const MockInterviewsModel &model)
    {
        QStringList shown;
        for (const InterviewMessage &message : model.messages.value())
            shown.append(message.content);
        return shown;
    }

    // The words travel as a JSON string: Next? is sent with quotes around it. Content that is not
    // a JSON string adds no text to the reply.
    static std::string piece(const std::string &words)
    {
        return event("content", json::encode(QString::fromStdString(words)).toStdString());
    }
};

TEST_F(MockInterviewsModelTest, ListsLoadTogetherAndTheFirstFailureIsShown)
{
    createSession();
    service.call(
        service.account, "POST", "/api/resumes", R"({"title": "CV", "content": "# Me", "source_document_id": null})");
    struct Case {
        std::vector<std::pair<std::string, std::string>> failing;
        QString shown;
    };
    // In the second case two fetches fail. Resumes stand first in the list of failures, yet the
    // message about interviews is shown, so the order in which the refusals are arranged does not
    // matter.
    const Case cases[] = {
        {{{"GET /api/jobs", "Jobs are down"}}, "Jobs are down"},
        {{{"GET /api/resumes", "Resumes are down"}, {"GET /api/interviews", "Interviews are down"}},
            "Interviews are down"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.shown.toStdString());
        for (const auto &[route, message] : test.failing)
            service.replaceNext(route, Reply::refusal(500, message));
        const auto model = loadedModel();
        EXPECT_EQ(model->errorMessage.value(), test.shown);
        // Failing jobs cost the other lists nothing, so each holds the one entry made above. In
        // the second case both of these fetches are refused and both lists stay empty.
        EXPECT_EQ(model->sessions.items().value().size(), test.shown.startsWith("Interviews") ? 0 : 1);
        EXPECT_EQ(model->resumes.items().value().size(), test.shown.startsWith("Interviews") ? 0 : 1);

        // A load that succeeds leaves the banner alone.
        model->reload();
        // The first load has used up the refusals, so this one succeeds and both cases end with
        // the one session listed.
        ASSERT_EVENTUALLY(!model->loading.value() && model->sessions.items().value().size() == 1);
        EXPECT_EQ(model->errorMessage.value(), test.shown);
    }
}

TEST_F(MockInterviewsModelTest, TheInterviewerSpeaksFirstAndTheOpeningStaysHidden)
{
    const auto model = loadedModel();
    const InterviewSession created = createSession("leader");
    model->takeCreated(created);
    // Checked without waiting: takeCreated lists the session at once, before the opening turn is
    // over.
    EXPECT_EQ(model->sessions.items().value().first().id, created.id);
    ASSERT_EVENTUALLY(model->isSelected(created.id) && !model->streaming.value());
    ASSERT_EQ(model->messages.value().size(), 1);
    EXPECT_EQ(model->messages.value().first().role, "assistant");
    EXPECT_TRUE(model->messages.value().first().content.startsWith(opening));
    // The start message goes out like any other answer, although messages holds nothing but the
    // interviewer's reply to it.
    const std::string sent = service.lastRequest(streamRoute).body;
    EXPECT_EQ(json::decode<SentAnswer>(QByteArray::fromStdString(sent)).message, "__START__");

    // Opened again, the stored conversation leaves out the hidden message and starts no turn.
    model->closeDetail();
    openQuietly(*model, created.id);
    EXPECT_EQ(model->messages.value().size(), 1);
    EXPECT_FALSE(contents(*model).contains("__START__"));
    EXPECT_EQ(service.requestCount(streamRoute), 1);
}

TEST_F(MockInterviewsModelTest, AnAnswerIsSentTrimmedAndTheReplyStreamsIn)
{
    const InterviewSession session = createSession();
    const auto model = loadedModel();
    // Opening a stored session starts no turn, unlike takeCreated. That is why the request count
    // below is still 0 and the conversation begins with the candidate's answer.
    openQuietly(*model, session.id);
    model->draft = " \n ";
    EXPECT_FALSE(model->canSend());
    model->sendReply();
    EXPECT_EQ(service.requestCount(streamRoute), 0);

    // Has to come before sendReply, because it claims the next request on this route. From then on
    // the test decides when each event arrives.
    const auto reply = service.streamNext(streamRoute);
    model->draft = "  I led the migration.\n";
    model->sendReply();
    EXPECT_TRUE(model->streaming.value());
    EXPECT_EQ(model->draft.value(), "");
    reply.send(piece("Thank you. "));
    ASSERT_EVENTUALLY(contents(*model) == QStringList({"I led the migration.", "Thank you. "}));

    // Return meanwhile does nothing and keeps what was typed.
    model->draft = "More";
    model->sendReply();
    EXPECT_EQ(model->draft.value(), "More");
    // The number, the object and the event without data are skipped without an error. Only the
    // last piece counts, so "Thank you. " grows to "Thank you. Next?".
    reply.send(event("content", "42") + event("content", R"({"text": "x"})") + event("content") + piece("Next?"));
    reply.send(event("done"));
    reply.release();
    ASSERT_EVENTUALLY(!model->streaming.value());
    EXPECT_EQ(contents(*model), QStringList({"I led the migration.", "Thank you. Next?"}));
    EXPECT_EQ(model->errorMessage.value(), "");
}

TEST_F(MockInterviewsModelTest, ABrokenStreamKeepsItsTextAndAnEmptyReplyLeavesNoEntry)
{
    const InterviewSession session = createSession();
    const auto model = loadedModel();
    openQuietly(*model, session.id);

    const auto broken = service.streamNext(streamRoute);
    model->draft = "First";
    model->sendReply();
    broken.send(piece("Half an answ"));
    ASSERT_EVENTUALLY(contents(*model).contains("Half an answ"));
    // The connection ends without a done event, which counts as a failure: the half answer stays
    // and a message appears. A turn that ends with done leaves the message empty, as in the test
    // above.
    broken.drop();
    ASSERT_EVENTUALLY(!model->streaming.value());
    EXPECT_EQ(contents(*model), QStringList({"First", "Half an answ"}));
    EXPECT_EQ(model->errorMessage.value(), "The network connection was lost. Please try again.");

    // This reply is white space and then a regular end. Its entry is removed, so "Second" stands
    // last with no answer below it.
    service.replaceNext(streamRoute, Reply::events(event("content", R"(" \n ")") + event("done")));
    model->draft = "Second";
    model->sendReply();
    ASSERT_EVENTUALLY(!model->streaming.value());
    EXPECT_EQ(contents(*model), QStringList({"First", "Half an answ", "Second"}));
}

TEST_F(MockInterviewsModelTest, SwitchingOrClosingMidStreamLeavesNoStrayText)
{
    const InterviewSession first = createSession(), second = createSession("hr");
    const auto model = loadedModel();
    openQuietly(*model, first.id);
    const auto reply = service.streamNext(streamRoute);
    model->draft = "Hello";
    model->sendReply();
    reply.send(piece("Part"));
    ASSERT_EVENTUALLY(contents(*model).contains("Part"));

    openQuietly(*model, second.id);
    // Sent after the switch, when the old turn has no place to write to. Waiting for the abandoned
    // request and then handling pending events gives a stray piece its chance to show up before
    // the list is checked.
    reply.send(piece(" of the old reply"));
    ASSERT_EVENTUALLY(reply.abandoned());
    processPendingEvents();
    EXPECT_EQ(contents(*model), QStringList());
    // A turn stopped by the user's own switch is not a lost connection, so it must not be reported
    // as one.
    EXPECT_EQ(model->errorMessage.value(), "");

    const auto another = service.streamNext(streamRoute);
    model->draft = "Hi";
    model->sendReply();
    another.send(piece("Partly"));
    ASSERT_EVENTUALLY(contents(*model).contains("Partly"));
    model->closeDetail();
    ASSERT_EVENTUALLY(another.abandoned());
    EXPECT_FALSE(model->selectedSession.value());
    EXPECT_FALSE(model->streaming.value());
    EXPECT_TRUE(model->messages.value().isEmpty());
    EXPECT_EQ(model->errorMessage.value(), "");
}

TEST_F(MockInterviewsModelTest, OnlyTheLatestOpenIsApplied)
{
    const InterviewSession first = createSession(), second = createSession("hr");
    const auto model = loadedModel();
    // Holding the first session's answer turns the order round: it is asked for first and arrives
    // last. Were the last arrival applied, the first session would replace the second.
    const auto slow = service.holdNext("GET /api/interviews/" + first.id.toStdString());
    model->open(first.id);
    ASSERT_EVENTUALLY(slow.reached());
    openQuietly(*model, second.id);
    slow.release();
    processPendingEvents();
    EXPECT_TRUE(model->isSelected(second.id));
}

TEST_F(MockInterviewsModelTest, AnAnswerSentWhileAnotherSessionOpensLeavesTheNewOneReady)
{
    const InterviewSession first = createSession(), second = createSession("hr");
    const auto model = loadedModel();
    openQuietly(*model, first.id);
    // Hides the constant of the same name: here it is the held answer that would show the second
    // session.
    const auto opening = service.holdNext("GET /api/interviews/" + second.id.toStdString());
    const auto turn = service.streamNext(streamRoute);
    model->open(second.id);
    ASSERT_EVENTUALLY(opening.reached());
    model->draft = "Still in the first";
    // Until that answer arrives the first session is still the one shown, so this answer belongs
    // to it.
    model->sendReply();
    EXPECT_TRUE(model->streaming.value());

    opening.release();
    // Showing the second session ends the turn of the first. The streaming flag must fall with it,
    // since an answer is not sent while a reply streams.
    ASSERT_EVENTUALLY(model->isSelected(second.id));
    ASSERT_EVENTUALLY(turn.abandoned());
    EXPECT_FALSE(model->streaming.value());
    model->draft = "Now in the second";
    EXPECT_TRUE(model->canSend());
}

TEST_F(MockInterviewsModelTest, AStoppedTurnLeavesANewerTurnOfTheSameSessionStreaming)
{
    const InterviewSession session = createSession();
    const auto model = loadedModel();
    openQuietly(*model, session.id);
    const auto older = service.streamNext(streamRoute);
    model->draft = "One";
    model->sendReply();
    ASSERT_EVENTUALLY(older.reached());

    // Opening the same session again also ends its running turn. Both turns now share one session
    // ID, so comparing IDs cannot tell the end of the older from the end of the newer.
    openQuietly(*model, session.id);
    const auto newer = service.streamNext(streamRoute);
    model->draft = "Two";
    model->sendReply();
    ASSERT_EVENTUALLY(older.abandoned() && newer.reached());
    // Lets the older turn finish its clean-up. If that cleared the streaming flag, the newer turn
    // would look finished before it has answered.
    processPendingEvents();
    EXPECT_TRUE(model->streaming.value());

    newer.send(piece("Answer") + event("done"));
    newer.release();
    ASSERT_EVENTUALLY(!model->streaming.value());
    // Only the last two entries are compared, so it does not matter what the reload brought back
    // of the first turn.
    EXPECT_EQ(contents(*model).sliced(contents(*model).size() - 2), QStringList({"Two", "Answer"}));
}

TEST_F(MockInterviewsModelTest, AReviewReachesTheListEvenAfterThePaneIsClosed)
{
    const InterviewSession session = createSession();
    const auto model = loadedModel();
    openQuietly(*model, session.id);
    // Held so that the pane is closed while the review is still being written. The answer then has
    // no open session to update, and the list entry must take it on its own.
    const auto review = service.holdNext("POST /api/interviews/*/complete");
    model->completeOpenSession();
    EXPECT_TRUE(model->busy.value());
    model->closeDetail();
    review.release();
    ASSERT_EVENTUALLY(!model->busy.value());
    EXPECT_FALSE(model->selectedSession.value());
    const InterviewSession listed = model->sessions.items().value().first();
    EXPECT_EQ(listed.status, "completed");
    EXPECT_EQ(listed.score, 78);
    EXPECT_TRUE(listed.feedback.value_or("").startsWith("## Overall"));

    openQuietly(*model, session.id);
    EXPECT_TRUE(model->isOpenSessionCompleted());
    // The draft is not blank and nothing is streaming, so only the completed status can be what
    // forbids sending.
    model->draft = "Too late";
    EXPECT_FALSE(model->canSend());
}

TEST_F(MockInterviewsModelTest, CardsAreAnnouncedAndAFailureLeavesTheNoticeAlone)
{
    const InterviewSession session = createSession();
    const auto model = loadedModel();
    openQuietly(*model, session.id);
    // A success raises the revision by exactly one and a refusal leaves it alone, hence the same
    // expected value after both calls.
    const qint64 revision = app.libraryRevision;

    model->generateCardsForOpenSession();
    ASSERT_EVENTUALLY(!model->busy.value() && !model->infoMessage.value().isEmpty());
    EXPECT_EQ(model->infoMessage.value(), "Q&A cards generated from this session. Check Library → Q&A Cards.");
    EXPECT_EQ(app.libraryRevision, revision + 1);

    service.replaceNext("POST /api/flashcards/generate-from-session/*", Reply::refusal(503, "Try again later"));
    model->generateCardsForOpenSession();
    ASSERT_EVENTUALLY(!model->errorMessage.value().isEmpty());
    EXPECT_EQ(model->errorMessage.value(), "Try again later");
    EXPECT_EQ(model->infoMessage.value(), "Q&A cards generated from this session. Check Library → Q&A Cards.");
    EXPECT_EQ(app.libraryRevision, revision + 1);

    service.replaceNext("POST /api/interviews/*/complete", Reply::refusal(500, "No review"));
    model->completeOpenSession();
    // The message may still hold the earlier refusal, so the wait names the new text and does not
    // settle for one that is merely not empty.
    ASSERT_EVENTUALLY(model->errorMessage.value() == "No review" && !model->busy.value());
    EXPECT_EQ(model->selectedSession.value()->status, "in_progress");
}

} // namespace
