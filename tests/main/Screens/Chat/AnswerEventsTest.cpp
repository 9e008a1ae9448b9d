/*
 * Feeds events of a streamed answer, one at a time, into a single DesktopChatMessage and compares
 * the message with what it should have become. The fixture decodes the raw bytes as JSON before
 * applyEvent sees them. The message is never reset within a test, so each event works on what the
 * earlier ones left.
 */
#include "Screens/Chat/Turn/AnswerEvents.h"

#include "Core/Json.h"
#include "Domain/StreamEvent.h"
#include "Screens/Chat/State/DesktopChatMessage.h"
#include "support/Testing.h"

namespace {

struct AnswerEventsTest : testing::Test {
    DesktopChatMessage answer;

    void receive(const QString &type, const QByteArray &data = {})
    {
        applyEvent({type, json::tryDecode<JSONValue>(data)}, answer);
    }
};

} // namespace

TEST_F(AnswerEventsTest, TakesTextAndEachImageOnceAndIgnoresTheMalformed)
{
    // Only a bare JSON string counts as text. The number, the object and the empty payload add
    // nothing, so "One " and "four" join to "One four".
    for (const char *data : {R"("One ")", "2", R"({"text": "three"})", "", R"("four")"})
        receive("content", data);
    // An address may come bare or as the url of an object. "/a" comes both ways and is kept once,
    // in its first place.
    for (const char *data : {R"({"url": "/a"})", R"("/b")", R"("/a")", R"({"url": ""})", R"({"url": 1})", ""})
        receive("image", data);
    receive("Content", R"("five")");
    receive("tool_result", R"({"id": "never started"})");

    EXPECT_EQ(answer, (DesktopChatMessage{.content = "One four", .imageUrls = {"/a", "/b"}}));
}

TEST_F(AnswerEventsTest, AToolShowsItsProgressAndThenItsOutcome)
{
    const std::tuple<QByteArray, QString, std::optional<QString>> outcomes[]{
        {R"({"id": "t"})", "success", {}},
        {R"({"id": "t", "error": ""})", "success", ""},
        {R"({"id": "t", "error": "Timed out"})", "error", "Timed out"},
        {R"({"id": "t", "result": {"error": "No such job"}})", "error", "No such job"},
        {R"({"id": "t", "status": "denied", "error": "Outer", "result": {"error": "Inner"}})", "denied", "Outer"},
    };
    // Each round reuses the id "t", so a new start has to bring an entry that already ended back
    // to running.
    for (const auto &[result, status, detail] : outcomes) {
        receive("tool_start", R"({"id": "t", "name": "web_search"})");
        receive("tool_progress", R"({"id": "t", "data": {"query": "salaries"}})");
        EXPECT_EQ(answer.tools["t"], (DesktopChatTool{"t", "web_search", "running", "salaries"}));
        receive("tool_progress", R"({"id": "t", "data": {"query": "salaries", "message": "Reading"}})");
        EXPECT_EQ(answer.tools["t"].detail, u"Reading"_s);
        receive("tool_result", result);
        EXPECT_EQ(answer.tools["t"], (DesktopChatTool{"t", "web_search", status, detail})) << result.constData();
    }

    // Without an id, the two starts must not share an entry: with "t" from above that makes three.
    receive("tool_start");
    receive("tool_start");
    EXPECT_EQ(answer.tools.size(), 3);
}
