/*
 * Lists what a client can choose from before a live interview, issues tickets of two kinds, and
 * answers a hint request with prepared text. A hint goes from the checked body to sources looked
 * up in the account, then to a text picked from the samples. Both are turned into lines of JSON
 * that carry their own pauses, and the whole reply is built before it is returned.
 */
#include "Endpoints/Endpoints.h"

#include "Endpoints/Shared.h"
#include "Samples/Content.h"

namespace standin {
namespace {

// The history and the recent speech must have the right form, but they do not influence which hint
// is chosen.
const Shape hintRequest{
    text("question"),
    record("history", {text("role"), text("text")}).list(),
    text("my_recent_speech").orAbsent(),
    flag("continue_from_me"),
    text("resume_id").orAbsent(),
    text("job_id").orAbsent(),
    text("answer_style"),
};

Response options(Call &call)
{
    const Account &account = call.account();
    // All entries are counts except career_memory, which only says whether the memoir holds any
    // text.
    const Record statistics{
        {"resumes", account.resumes.count()},
        {"career_memory", !textOf(account.careerMemory, "markdown").empty()},
        {"documents", account.documents.count()},
        {"knowledge_docs", account.knowledge.count()},
        {"answer_bank", account.answers.count()},
        {"question_cards", account.questionCards.count()},
        {"flashcards", account.flashCards.count()},
        {"recordings", account.recordings.count()},
    };
    const auto resumeChoice = [](const Record &resume) { return only(resume, {"id", "title"}); };
    const auto jobChoice = [](const Record &job) {
        return only(job, {"id", "company", "title", "application_resume_id"});
    };
    return Record{
        {"resumes", mapped(account.resumes.list(), resumeChoice)},
        {"jobs", mapped(account.jobs.list(), jobChoice)},
        {"library_stats", statistics},
    };
}

Response ticket(Call &call, Ticket::Kind kind)
{
    call.body({});
    return Record{{"code", call.state.issueTicket({kind, call.account().id()})}};
}

/// The kinds are the service's own words, which clients translate.
json::array sourcesFor(Account &account, const Record &body)
{
    // The order is fixed: resume, job, memoir. An entry that is not found, or a memoir without a
    // headline, is left out, so the list may be empty.
    json::array sources;
    if (const Record *resume = account.resumes.find(textOf(body, "resume_id")))
        sources.push_back(Record{{"kind", "简历"}, {"title", resume->at("title")}});
    if (const Record *job = account.jobs.find(textOf(body, "job_id")))
        sources.push_back(Record{{"kind", "目标职位"}, {"title", job->at("title")}});
    if (const std::string title = headline(textOf(account.careerMemory, "markdown")); !title.empty())
        sources.push_back(Record{{"kind", "工作回忆录"}, {"title", title}});
    return sources;
}

// The continuation flag wins over the question. Otherwise the first sample whose keyword occurs in
// the question decides, so the order of the samples matters when several keywords fit, and a
// general text covers the rest.
std::string hintFor(const Record &body, Language language)
{
    const Record &interview = content("interview", language);
    if (flagOf(body, "continue_from_me"))
        return textOf(interview, "continuation");
    for (const json::value &exchange : sampleExchanges(language)) {
        if (containsIgnoringCase(textOf(body, "question"), textOf(exchange.at("keyword"))))
            return textOf(exchange.at("hint"));
    }
    return textOf(interview, "any_question");
}

Response hint(Call &call)
{
    const Record body = call.body(hintRequest);
    // The shape can only demand text, so the two permitted values are checked here, before any
    // piece of the reply exists.
    if (const std::string style = textOf(body, "answer_style"); style != "strict" && style != "guided")
        throw Refusal(400, "body.answer_style must be strict or guided");

    const Pace pace(call.state.options);
    Response response = Reply::lines({});
    // Serialized JSON escapes line breaks inside strings, so the newline added here is the only
    // one and a client can split the stream by lines.
    const auto addLine = [&](const Record &line, std::chrono::milliseconds pause) {
        response.pieces.push_back({json::serialize(line) + "\n", pause});
    };
    addLine({{"sources", sourcesFor(call.account(), body)}}, pace.step);
    const std::string notice = textOf(content("interview", call.language), "notice");
    // The notice is joined to the hint before splitting, so it reaches the client as ordinary
    // delta lines ahead of the closing "done" line.
    for (const std::string &piece : streamPieces(hintFor(body, call.language) + notice))
        addLine({{"delta", piece}}, pace.word);
    addLine({{"done", true}}, {});
    return response;
}

} // namespace

void addLiveInterview(Router &router)
{
    router.add("GET /api/interviews/live/options", options);
    router.add(
        "POST /api/interviews/live/ticket/online", [](Call &call) { return ticket(call, Ticket::Kind::online); });
    router.add("POST /api/interviews/live/ticket/room", [](Call &call) { return ticket(call, Ticket::Kind::room); });
    router.add("POST /api/interviews/live/hint", hint);
}

} // namespace standin
