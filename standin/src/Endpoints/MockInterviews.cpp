/*
 * Runs practice interviews with questions from the built-in samples and keeps all progress in the
 * interview record. A session starts with an empty message list, each turn appends the user's
 * message and the reply, and completion stores a fixed score and review. The POST routes that name
 * a session go through session(), which also sets the language of the call, so it has to run
 * before any canned text is chosen.
 */
#include "Endpoints/Endpoints.h"

#include "Endpoints/Shared.h"
#include "Support/Random.h"
#include "Support/Time.h"

namespace standin {
namespace {

// This message only selects the wording around the question. Which question is asked depends on
// the number of stored messages.
constexpr std::string_view openingMessage = "__START__";
constexpr int sampleScore = 78;

// The accepted body becomes the stored interview, so a field added here also ends up in the
// record.
const Shape sessionInput{
    text("type"),
    text("persona"),
    text("role"),
    text("language"),
    text("job_id").orNull(),
    text("resume_id").orNull(),
    text("custom_prompt").orNull(),
    text("cross_function").orNull(),
};

const Shape subtitleBatch{
    record("subtitles", {text("message_id"), text("role"), text("content"), text("timestamp")}).list()};

/// The session that the path names. The call takes on its language.
Record &session(Call &call)
{
    Record &found = call.account().interviews.at(call.id());
    call.language = languageOf(call, found);
    return found;
}

// The record must already have a "messages" array, which is why a new interview is created with an
// empty one.
void addMessage(Record &interview, std::string_view role, std::string_view words)
{
    interview["messages"].as_array().push_back(
        Record{{"id", newId()}, {"role", role}, {"content", words}, {"created_at", timestamp()}});
}

Response takeTurn(Call &call)
{
    const std::string message = textOf(call.body({text("message")}), "message");
    Record &interview = session(call);
    if (textOf(interview, "status") == "completed")
        throw Refusal(409, call.say("这场面试已经结束。", "This interview has ended."));

    const json::array &exchanges = sampleExchanges(call.language);
    // A turn stores two messages, so half their number is the index of the next question: none
    // gives 0, four give 2, the third question. It must be read before this turn's messages are
    // added.
    const std::size_t turn = listOf(interview, "messages").size() / 2;
    // The bound check keeps the index valid. Once the samples are used up, each further turn gets
    // the closing text.
    const std::string reply = turn < exchanges.size()
        ? call.cannedText(message == openingMessage ? "mock_opening" : "mock_next",
              {{"question", textOf(exchanges[turn].at("question"))}})
        : call.cannedText("mock_closing");
    addMessage(interview, "user", message);
    addMessage(interview, "interviewer", reply);
    return call.events().write(reply).done();
}

// The "completed" status set here is what makes takeTurn refuse further messages. The reply leaves
// out the messages themselves.
Response complete(Call &call)
{
    Record &interview = session(call);
    assign(interview,
        {{"status", "completed"}, {"score", sampleScore},
            {"feedback", call.cannedText("mock_review") + call.cannedText("notice")}});
    return only(interview, {"id", "status", "score", "feedback"});
}

// The room has the id of the interview and stays the same, while the task id and the token are new
// on each call and are not written to the record.
Response startRoom(Call &call)
{
    return Record{{"room_id", session(call).at("id")}, {"task_id", newId()}, {"token", newSecret()},
        {"user_rtc_id", "user_" + call.account().id()}, {"app_id", "standin"}};
}

Response saveSubtitles(Call &call)
{
    Record &interview = session(call);
    // Only role and content are taken over. The stored message gets an id and a time of its own.
    for (const json::value &subtitle : listOf(call.body(subtitleBatch), "subtitles"))
        addMessage(interview, textOf(subtitle.at("role")), textOf(subtitle.at("content")));
    return acknowledged();
}

} // namespace

void addMockInterviews(Router &router)
{
    router.add("GET /api/interviews", [](Call &call) {
        return mapped(
            call.account().interviews.list(), [](const Record &interview) { return without(interview, {"messages"}); });
    });
    router.add("POST /api/interviews", [](Call &call) {
        return call.account().interviews.add(
            merged(call.body(sessionInput), {{"status", "in_progress"}, {"messages", json::array()}}));
    });
    router.addRead("/api/interviews", &Account::interviews);
    router.add("POST /api/interviews/*/stream", takeTurn);
    router.add("POST /api/interviews/*/complete", complete);
    router.add("POST /api/interviews/*/realtime/start", startRoom);
    router.add("POST /api/interviews/*/realtime/subtitle", saveSubtitles);
    router.add("POST /api/interviews/*/realtime/stop", [](Call &call) {
        // Stopping stores nothing. The session is only looked up before the request is
        // acknowledged.
        session(call);
        return acknowledged();
    });
}

} // namespace standin
