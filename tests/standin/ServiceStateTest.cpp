/*
 * Checks how the service validates, separates and moves on what it stores, by sending literal
 * requests and reading the JSON back. StandinState makes its calls as the account of its own
 * service, and GoogleTest builds a new fixture for each test, so none sees another's data.
 */
#include "Wire.h"

using testing::HasSubstr;

namespace {

class StandinState : public testing::Test {
protected:
    standin::Reply call(std::string method, std::string target, std::string body = {})
    {
        return service.call(service.account, std::move(method), std::move(target), std::move(body));
    }

    QJsonDocument get(std::string target) { return parsed(call("GET", std::move(target))); }

    StandinFixture service;
};

} // namespace

TEST_F(StandinState, RefusesABodyThatIsNotExactlyRightAndNamesTheKey)
{
    // Each body has one fault. A null source_document_id is accepted while a missing one is not,
    // and a null title does not count as a string.
    const std::pair<const char *, const char *> cases[]{
        {R"({"title":"a","content":"b"})", "source_document_id is missing"},
        {R"({"title":1,"content":"b","source_document_id":null})", "title must be a string"},
        {R"({"title":null,"content":"b","source_document_id":null})", "title must be a string"},
        {R"({"title":"a","content":"b","source_document_id":null,"ownerId":""})", "ownerId is not a known key"},
        {"{", "must be a JSON object"},
    };
    for (const auto &[body, complaint] : cases) {
        const standin::Reply reply = call("POST", "/api/resumes", body);
        EXPECT_EQ(reply.status, 400) << body;
        EXPECT_THAT(reply.body, HasSubstr(complaint));
    }
    EXPECT_EQ(call("GET", "/api/resumes").body, "[]");
    EXPECT_EQ(call("GET", "/api/resume").status, 404);
}

TEST_F(StandinState, AccountsAreSeparateAndTheCareerMemoryHasVersions)
{
    const std::string save = R"({"markdown":"## Work\n- Shipped it","version":0})";
    EXPECT_EQ(plain(parsed(call("PUT", "/api/career-memory", save))["sections"][0]["facts"][0]["text"]), "Shipped it");
    // The first save moved the memory on from version 0, so the same version is now stale. Another
    // account still starts at 0.
    EXPECT_EQ(call("PUT", "/api/career-memory", save).status, 409);
    EXPECT_EQ(service.call(service.signIn("other@example.com"), "PUT", "/api/career-memory", save).status, 200);
}

TEST_F(StandinState, ARecordingIsStoredOncePassesThroughItsStagesAndComesBack)
{
    // The length is given because the zero byte would otherwise end the string. The line breaks
    // and dashes resemble a form boundary inside the content.
    const std::string audio("\r\n--\0sound\r\n", 12);
    const std::vector<standin::FormPart> form{{"job_id"}, {"language", "", "", "en"}, {"request_id", "", "", "R"},
        {"title", "", "", "Call"}, {"file", "a.m4a", "audio/mp4", audio}};
    const std::string list = "/api/interview-recordings";
    const std::string item = list + "/" + plain(parsed(service.upload(service.account, list, form))["id"]);
    // The same request_id, R, a second time: the list below must still hold one recording.
    service.upload(service.account, list, form);

    // Each read finds the recording one stage further, so the number and order of reads matter
    // here.
    for (const char *status : {"transcribing", "summarizing", "completed"})
        EXPECT_EQ(plain(get(item)["status"]), status);
    EXPECT_THAT(plain(get(item)["transcript"]), HasSubstr("Speaker 1"));
    EXPECT_EQ(call("GET", item + "/audio").body, audio);

    const QJsonArray listed = get(list).array();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_TRUE(listed[0]["transcript"].isUndefined() && listed[0]["markdown"].isUndefined());
}

TEST_F(StandinState, TheJobMarketPagesAndFilters)
{
    const int total = get("/api/job-market/jobs?offset=0")["total"].toInt();
    EXPECT_GT(total, 200);
    // With a total of 250 this would ask from offset 243, which leaves exactly 7 jobs.
    const QJsonDocument lastPage = get("/api/job-market/jobs?offset=" + std::to_string(total - 7));
    EXPECT_EQ(lastPage["items"].toArray().size(), 7);

    // The search text decodes to "data ENGINEER · growth"; it and both filters together must leave
    // a single job.
    const QJsonArray found =
        get("/api/job-market/jobs?offset=0&q=data%20ENGINEER%20%C2%B7%20growth&is_remote=true&city=Austin")["items"]
            .toArray();
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(plain(found[0]["company_name"]), "Orrisfield Labs");
}
