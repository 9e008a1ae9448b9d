/*
 * Checks the exact request each repository operation sends: method, encoded path, query order and
 * JSON body. The fixture makes the service refuse everything with one status, and expectSent takes
 * that refusal as proof that the operation got through to the service. It then compares the last
 * request recorded there. Operations that must stop earlier are tested with errorOf and a request
 * count of zero. No operation gets a successful reply here, so how replies are read is not
 * covered.
 */
#include "Data/RepositoryFixture.h"

#include "Domain/CareerGoal.h"
#include "Domain/CareerMemory.h"
#include "Domain/FlashCard.h"
#include "Domain/InterviewRecording.h"
#include "Domain/Job.h"
#include "Domain/JobCapability.h"
#include "Domain/JobMarket.h"
#include "Domain/Knowledge.h"
#include "Domain/QuestionCard.h"
#include "Domain/QuestionPack.h"
#include "Domain/Resume.h"
#include "Domain/StoryFilter.h"
#include "Domain/StoryImport.h"
#include "Platform/Settings.h"

#include <source_location>

namespace {

/// What the operations put on the wire where they have a rule of their own. The service refuses every request here.
class Requests : public RepositoryFixture {
protected:
    // Runs after the base constructor has stored the session, so requests go out as a signed-in
    // user and are refused for this reason alone.
    Requests() { server.replaceAlways("", standin::Reply::refusal(teapot, "No")); }

    // Without a body the request must have none at all, which differs from an empty object. Bodies
    // are decoded before they are compared, so spacing does not count. The default argument is
    // evaluated at the call, which lets the trace name the line of the test rather than this
    // helper.
    template <typename Operation>
    void expectSent(Operation operation, const std::string &line, const char *body = nullptr,
        std::source_location where = std::source_location::current())
    {
        const testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), line);
        EXPECT_EQ(errorOf(std::move(operation)), AppError::server(teapot, "No"));
        const standin::Request request = server.lastRequest();
        EXPECT_EQ(request.method + ' ' + request.target, line);
        if (body)
            EXPECT_EQ(json::decode<JSONValue>(QByteArray::fromStdString(request.body)), json::decode<JSONValue>(body));
        else
            EXPECT_EQ(request.body, "");
    }

    static constexpr int teapot = 418;
};

TEST_F(Requests, AnIdStaysInsideItsSegment)
{
    // Repository ids keep letters and digits only; even "-", ".", "_" and "~" are encoded.
    expectSent(repository.deleteJob("a-1"), "DELETE /api/jobs/a%2D1");
    expectSent(repository.deleteJob("job 1/2?x#y"), "DELETE /api/jobs/job%201%2F2%3Fx%23y");
    expectSent(repository.deleteJob("a..b_~"), "DELETE /api/jobs/a%2E%2Eb%5F%7E");
    // An empty id is not refused here: it leaves the path with a trailing slash.
    expectSent(repository.deleteJob(""), "DELETE /api/jobs/");
    expectSent(repository.setJobCapability("j", "c/1", false), "PATCH /api/jobs/j/capabilities/c%2F1",
        R"({"checked": false})");

    // Story item ids keep "-" and "_" as they are. The flag adds the /read segment, so a slash
    // inside an id must be encoded, as in the next case, or it could select that route itself.
    expectSent(stories.item("a-b_c", true), "GET /api/stories/items/a-b_c/read");
    expectSent(stories.item("x/read?y#z", false), "GET /api/stories/items/x%2Fread%3Fy%23z");
    // The flag picks the method on one path: PUT sets the block and DELETE lifts it.
    expectSent(stories.block("u/1", true), "PUT /api/stories/blocks/u%2F1");
    expectSent(stories.block("u/1", false), "DELETE /api/stories/blocks/u%2F1");
    expectSent(stories.draft("s/retire"), "GET /api/stories/studio/s%2Fretire");
    // With dots and slashes encoded, the id cannot lead from the keys to the studio.
    expectSent(stories.revoke("../studio/s"), "DELETE /api/stories/keys/%2E%2E%2Fstudio%2Fs");
}

TEST_F(Requests, QueriesKeepTheirOrderAndLimits)
{
    // An empty search and a default filter add nothing to the query, but the offset is sent even
    // when it is 0.
    expectSent(repository.marketJobs("", {}, 0), "GET /api/job-market/jobs?offset=0");
    // A city given as empty text is still sent, as "city=", while the default filter above sends
    // no such field.
    expectSent(repository.marketJobs("a+b..&c d", {"", "e", "r", "t", true}, 40),
        "GET "
        "/api/job-market/"
        "jobs?offset=40&q=a%2Bb%2E%2E%26c%20d&city=&employer_group=e&role_id=r&job_type=t&is_remote=true");
    // The offset is raised to 0 and the limit kept between 1 and 100, so 0 becomes 1, and 500
    // below becomes 100.
    expectSent(repository.questionCards({.offset = -5, .limit = 0}), "GET /api/question-cards?offset=0&limit=1");
    // A search of one space is neither trimmed nor taken as empty.
    expectSent(repository.questionCards({3, " ", "r-1", "错", 500}),
        "GET /api/question-cards?offset=3&limit=100&search=%20&recording_id=r-1&status=%E9%94%99");
    expectSent(repository.dueQuestionCards(101, "r"), "GET /api/question-cards/due?limit=100&recording_id=r");
    // Without a parent the top level is asked for by the name "root".
    expectSent(repository.knowledge(), "GET /api/knowledge?parent_id=root");
    expectSent(repository.knowledge("a-1"), "GET /api/knowledge?parent_id=a%2D1");
    // Empty text asks for the default cities. Text that merely begins with a space is a search and
    // keeps the space.
    expectSent(repository.cities(""), "GET /api/cities/default");
    expectSent(repository.cities(" &"), "GET /api/cities/search?q=%20%26&limit=20");
    // The catalogue names each of its filters even when none is set, and a negative offset becomes
    // 0.
    expectSent(stories.catalog({}, -5), "GET /api/stories/catalog?kind=all&offset=0&price=all&shelf=all&sort=latest");
    expectSent(stories.drafts(20), "GET /api/stories/studio?offset=20");
}

TEST_F(Requests, ASaveCreatesOrReplacesAndStatesEveryField)
{
    // The missing job is written as null rather than left out, since a save states the whole
    // record.
    const char *card = R"({"question": "q", "answer": "a", "category": "c", "language": "en", "job_id": null})";
    // An absent id creates with POST. An empty id still counts as one and replaces with PUT, so
    // callers must not pass "" for a new card.
    expectSent(repository.saveCard({"q", "a", "c", "en", {}}, {}), "POST /api/flashcards", card);
    expectSent(repository.saveCard({"q", "a", "c", "en", {}}, ""), "PUT /api/flashcards/", card);
    expectSent(repository.saveResume({"t", "c", {}}, "r-1"), "PUT /api/resumes/r%2D1",
        R"({"title": "t", "content": "c", "source_document_id": null})");
    // An explicit null takes the resume off the job; leaving the field out would not say so.
    expectSent(
        repository.selectApplicationResume("j", {}), "PATCH /api/jobs/j/application-resume", R"({"resume_id": null})");
}

TEST_F(Requests, AChangeNamesOnlyWhatChanges)
{
    // An empty answer is a change and is sent. A field that was not set is left out, so a change
    // without fields becomes "{}".
    expectSent(
        repository.updateQuestionCard("c", {.myAnswer = ""}), "PUT /api/question-cards/c", R"({"my_answer": ""})");
    expectSent(repository.updateQuestionCard("c", {}), "PUT /api/question-cards/c", "{}");
    // Likewise false is a value of its own and must not be dropped as if it were unset.
    expectSent(stories.feedback("s", {.liked = false}), "PATCH /api/stories/items/s/feedback", R"({"liked": false})");
    expectSent(stories.submit("s", {"t", true, 7000}), "POST /api/stories/studio/s/submit",
        R"({"edit_token": "t", "rights_confirmed": true, "creator_bps": 7000})");
}

TEST_F(Requests, ValuesAreTrimmedOrLimitedOnlyWhereTheyShouldBe)
{
    // Names and titles lose the white space around them, while the job text below goes out as it
    // was given.
    expectSent(repository.updateProfile(" Li Wei \n"), "PATCH /api/auth/me", R"({"name": "Li Wei"})");
    expectSent(
        repository.renameConversation("c", "  Plan\n"), "PATCH /api/chat/conversations/c", R"({"title": "Plan"})");
    expectSent(repository.parseJob(" x "), "POST /api/jobs/parse", R"({"content": " x "})");
    // Ratings are held between 0 and 5, so 9 is sent as 5 and -2 as 0.
    expectSent(repository.reviewQuestionCard("c", 9), "POST /api/question-cards/c/review", R"({"rating": 5})");
    expectSent(repository.reviewQuestionCard("c", -2), "POST /api/question-cards/c/review", R"({"rating": 0})");
    expectSent(repository.updateRecordingSpeakers("r", {{"speakerOne", "candidate"}}),
        "PATCH /api/interview-recordings/r/speakers", R"({"roles": {"speakerOne": "candidate"}})");
    // Scoring sends an empty object, whereas the retry below sends no body.
    expectSent(repository.scoreJob("j"), "POST /api/jobs/j/score", "{}");
    expectSent(repository.retryRecording("r"), "POST /api/interview-recordings/r/retry");
}

TEST_F(Requests, AChatTurnSendsWhatItHasUnderTheServicesNames)
{
    const std::string line = "POST /api/chat/stream";
    // The image list is sent even when empty; the other fields that were not set are left out.
    // Since chat returns a stream, eventsOf has to read it for the refusal to appear.
    expectSent(eventsOf(repository.chat({.conversationId = "c", .message = "m"})), line,
        R"({"conversation_id": "c", "message": "m", "images": []})");
    // Sets the optional fields too, so that a renamed or forgotten key shows up, including those
    // nested in the document, desktop and workspace entries.
    expectSent(eventsOf(repository.chat({
                   .conversationId = "c",
                   .message = "m",
                   .resumeId = "r",
                   .jobId = "j",
                   .documentContext = ChatDocumentContextPayload{"knowledge", "d"},
                   .skill = "default",
                   .images = {{"u", "image/png"}},
                   .modelId = "big",
                   .reasoningEffort = "high",
                   .resumeAttachmentId = "a",
                   .desktopContext = DesktopChatContextPayload{"Notes", {{"work/a.md", "a.md", "md", "text"}}},
                   .clientRunId = "run",
                   .workspaceRoots = QList<WorkspaceRootDescriptorInput>{{"root", "Work", 3, "folder"}},
               })),
        line,
        R"({"conversation_id": "c", "message": "m", "resume_id": "r", "job_id": "j",
            "document_context": {"kind": "knowledge", "id": "d"}, "skill": "default",
            "images": [{"url": "u", "mime_type": "image/png"}], "model_id": "big", "reasoning_effort": "high",
            "resume_attachment_id": "a",
            "desktop_context": {"source_name": "Notes",
                "files": [{"relative_path": "work/a.md", "filename": "a.md", "file_type": "md", "content": "text"}]},
            "client_run_id": "run",
            "workspace_roots": [{"root_id": "root", "name": "Work", "file_count": 3, "kind": "folder"}]})");
}

TEST_F(Requests, TheLanguageFollowsTheSetting)
{
    // "zh" counts when hyphens set it off, even after a leading one. An underscore does not
    // separate, so "zh_CN" falls back to English like the languages without a translation.
    const std::pair<const char *, std::string> cases[]{
        {"zh-Hans", "zh"}, {"-zh", "zh"}, {"zh_CN", "en"}, {"ja", "en"}, {"", "en"}};
    for (const auto &[setting, language] : cases) {
        settings().set("quorvanta.language", setting);
        expectSent(repository.packs(), "GET /api/questions/packs?language=" + language);
    }

    // The two sign-ins differ: Google's gets one of the two supported languages, so "fr-FR"
    // becomes "en", while Apple's gets the plain language code "fr".
    settings().set("quorvanta.language", "fr-FR");
    expectSent(repository.googleSignIn("t"), "POST /api/auth/google", R"({"id_token": "t", "language": "en"})");
    // An empty name is sent as given, and the argument left unset does not appear.
    expectSent(repository.appleSignIn("t", "", {}), "POST /api/auth/apple",
        R"({"identity_token": "t", "full_name": "", "language": "fr"})");
    // A session is stored, yet signing in must not carry its credentials.
    EXPECT_FALSE(server.lastRequest().header("Authorization"));
}

TEST_F(Requests, BasicsEnterTheCareerMemoryOnce)
{
    const std::string line = "PUT /api/career-memory";
    // QMap sorts by key, so Name comes before 城市 in the block whatever the order here. Phone is
    // blank once trimmed and is skipped, but " Li" is written with its space.
    const QMap<QString, QString> basics{{"城市", "上海"}, {"Name", " Li"}, {"Phone", " \n"}};
    expectSent(repository.saveCareerMemory("# Memory", 3, basics), line,
        R"({"version": 3, "markdown":
            "<!-- quorvanta:application -->\n- **Name**： Li\n- **城市**：上海\n<!-- /quorvanta:application -->\n\n# Memory"})");
    // The opening marker alone shows that the block is already there, so the text is sent
    // unchanged and saving again does not add the basics twice.
    expectSent(repository.saveCareerMemory("x <!-- quorvanta:application -->", 3, basics), line,
        R"({"version": 3, "markdown": "x <!-- quorvanta:application -->"})");
    // When no basic has a value, no block is written, not even its markers.
    expectSent(repository.saveCareerMemory("x", 3, {{"Phone", " "}}), line, R"({"version": 3, "markdown": "x"})");
}

TEST_F(Requests, ASubmissionIsWithdrawnOrDiscardedByItsStatus)
{
    const auto story = [](const char *status, std::optional<QString> token) {
        InterviewStory story;
        story.id = "s";
        story.status = status;
        story.editToken = std::move(token);
        return story;
    };
    // A published story has no such action, and a draft without its edit token cannot prove the
    // right to one. Both end before a request is made.
    EXPECT_EQ(errorOf(stories.changeSubmission(story("published", "t"))), AppError::invalidResponse());
    EXPECT_EQ(errorOf(stories.changeSubmission(story("draft", {}))), AppError::invalidResponse());
    EXPECT_EQ(server.requestCount(), 0u);

    const char *body = R"({"edit_token": "t"})";
    // Only a story in review is withdrawn; the draft and the one sent back for changes are
    // discarded.
    expectSent(stories.changeSubmission(story("review", "t")), "POST /api/stories/studio/s/withdraw", body);
    expectSent(stories.changeSubmission(story("draft", "t")), "POST /api/stories/studio/s/discard", body);
    expectSent(stories.changeSubmission(story("changes", "t")), "POST /api/stories/studio/s/discard", body);
}

TEST_F(Requests, NothingIsSentForAMalformedImportIdOrAnotherOwner)
{
    // These ids are checked instead of encoded, so a malformed one ends as invalidResponse without
    // reaching the service.
    EXPECT_EQ(errorOf(stories.prompts({"r-1", "", ""}, 0)), AppError::invalidResponse());
    // A UUID in braces is refused too, although QUuid itself writes them that way by default.
    EXPECT_EQ(
        errorOf(stories.parseAudioStory("{3F2A77AA-0000-4000-8000-000000000000}", {})), AppError::invalidResponse());
    for (const char *id : {"", "a/b", "a..b"})
        EXPECT_EQ(errorOf(stories.parseDocumentStory(id, {})), AppError::invalidResponse()) << id;

    // The last argument is the user the caller believes is signed in. If it differs from the
    // session's user, the call ends as sessionExpired, so work begun under one account is not sent
    // under another.
    EXPECT_EQ(errorOf(repository.saveJob({}, {}, "other")), AppError::sessionExpired());
    EXPECT_EQ(errorOf(repository.collectMarketJob("m", "other")), AppError::sessionExpired());
    EXPECT_EQ(errorOf(repository.parseJobImage("jpeg", "other")), AppError::sessionExpired());
    EXPECT_EQ(errorOf(repository.downloadDocument("d", "other")), AppError::sessionExpired());
    // Covers the whole test: one request from any call above would make the count differ.
    EXPECT_EQ(server.requestCount(), 0u);
}

} // namespace
