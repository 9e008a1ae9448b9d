/*
 * Keeps an account's flash cards, schedules their reviews, and makes new cards from a question or
 * an interview session. Cards made here start from the defaults in newCard, and the router's save
 * helper is given the same defaults. Written answers come from canned texts and samples.
 */
#include "Endpoints/Endpoints.h"

#include "Endpoints/Shared.h"
#include "Support/Time.h"

namespace standin {
namespace {

constexpr std::int64_t passingLevel = 3;
constexpr std::int64_t topLevel = 5;

const Shape cardInput{text("question"), text("answer"), text("category"), text("language"), text("job_id").orNull()};

Record newCard(const Record &fields)
{
    // The given fields are merged over the defaults, so a source of "ai" or "interview" replaces
    // "manual".
    return merged({{"category", "general"}, {"source", "manual"}, {"mastery_level", 1}, {"review_count", 0}}, fields);
}

Response list(Call &call)
{
    return mapped(call.account().flashCards.list(), [&](const Record &card) {
        // The job's title and company are joined on at reading time, so they follow later changes
        // to the job. A card whose job is not found is returned as it is.
        const Record *job = call.account().jobs.find(textOf(card, "job_id"));
        return job ? merged(card, {{"job_title", job->at("title")}, {"job_company", job->at("company")}}) : card;
    });
}

Response review(Call &call)
{
    const std::int64_t level = integerOf(call.body({integer("mastery_level")}), "mastery_level");
    if (level < 1 || level > topLevel)
        throw Refusal(400, "body.mastery_level must be from 1 to 5");
    Record &card = call.account().flashCards.at(call.id());
    // The interval is the square of the level: level 1 gives 1 day, 3 gives 9 and 5 gives 25.
    // Levels from 3 up also lengthen the streak, while 1 or 2 sets it back to 0.
    const auto interval = static_cast<double>(level * level);
    return assign(card,
        {
            {"mastery_level", level},
            {"review_count", integerOf(card, "review_count") + 1},
            {"streak", level >= passingLevel ? integerOf(card, "streak") + 1 : 0},
            {"interval_days", interval},
            {"next_review_at", timestamp(interval)},
        });
}

Response improve(Call &call)
{
    call.body({text("language")});
    Record &card = call.account().flashCards.at(call.id());
    // The stored card itself changes, so improving it again starts from the already improved
    // answer.
    return afterThinking(
        call, assign(card, {{"answer", call.cannedText("improved_answer", {{"answer", textOf(card, "answer")}})}}));
}

Response answerQuestion(Call &call)
{
    const Record body = call.body({text("question"), text("language")});
    return afterThinking(call,
        call.account().flashCards.add(
            newCard(merged(body, {{"answer", call.cannedText("model_answer")}, {"source", "ai"}}))));
}

Response generateFromSession(Call &call)
{
    // The session supplies only the language of the sample exchanges. Nothing checks for earlier
    // cards, so a second call adds the same ones again.
    const json::array &exchanges = sampleExchanges(languageOf(call, call.account().interviews.at(call.id())));
    for (const json::value &exchange : exchanges)
        call.account().flashCards.add(
            newCard({{"question", exchange.at("question")}, {"answer", exchange.at("hint")}, {"source", "interview"}}));
    return Record{{"created", exchanges.size()}};
}

} // namespace

void addFlashCards(Router &router)
{
    router.add("GET /api/flashcards", list);
    router.addSave("/api/flashcards", &Account::flashCards, cardInput, newCard({}));
    router.addDelete("/api/flashcards", &Account::flashCards);
    router.add("POST /api/flashcards/*/review", review);
    router.add("POST /api/flashcards/*/ai-improve", improve);
    router.add("POST /api/flashcards/ai-answer", answerQuestion);
    router.add("POST /api/flashcards/generate-from-session/*", generateFromSession);
}

} // namespace standin
