/*
 * Serves packs of questions and takes in the answers to them. Questions live in a collection of
 * their own and point to their pack and group by id; the list and the detail view join them for
 * the reply without storing the result. Generation fills a new pack from the samples. The routes
 * for a single question also accept question cards, so the code there deals with two sets of field
 * names.
 */
#include "Endpoints/Endpoints.h"

#include "Endpoints/Shared.h"

namespace standin {
namespace {

constexpr std::int64_t largestPack = 50;

Response list(Call &call)
{
    const Collection &questions = call.account().packQuestions;
    return mapped(call.account().packs.list(having("language", call.query("language"))), [&](const Record &pack) {
        // Counted afresh for each reply, so there is no stored total to keep in step when
        // questions are added.
        return merged(pack, {{"question_count", questions.count(having("_pack_id", textOf(pack, "id")))}});
    });
}

Response open(Call &call)
{
    // This is a copy on purpose: the groups and questions added below belong to the reply and must
    // not end up in the stored pack.
    Record pack = call.account().packs.at(call.id());
    // An empty group id selects the questions that belong to no group. Generated questions are
    // stored without one, so they show up there.
    const auto questionsOf = [&](const std::string &groupId) {
        return call.account().packQuestions.list([&](const Record &question) {
            return textOf(question, "_pack_id") == call.id() && textOf(question, "_group_id") == groupId;
        });
    };
    pack["groups"] = mapped(listOf(pack, "_groups"), [&](const Record &group) {
        const json::array questions = questionsOf(textOf(group, "id"));
        const auto mastered = std::ranges::count(
            questions, "mastered", [](const json::value &one) { return textOf(one.as_object(), "status"); });
        return merged(group, {{"questions", questions}, {"total", questions.size()}, {"mastered", mastered}});
    });
    pack["ungrouped_questions"] = questionsOf("");
    return pack;
}

Response generate(Call &call)
{
    const Record body = call.body({text("title"), integer("count"), text("language")});
    const std::int64_t count = integerOf(body, "count");
    // Refusing here, before the pack is added, means that a bad count leaves no empty pack behind.
    if (count < 1 || count > largestPack)
        throw Refusal(400, "body.count must be from 1 to 50");

    const Record &pack = call.account().packs.add(
        merged(without(body, {"count"}), {{"price", 0}, {"currency", "USD"}, {"is_mine", true}}));
    const json::array &exchanges = sampleExchanges(call.language);
    for (std::size_t index = 0; std::cmp_less(index, count); ++index) {
        // The samples repeat when more questions are wanted than exist: with three samples and a
        // count of five, the indexes are 0, 1, 2, 0, 1.
        const json::value &exchange = exchanges[index % exchanges.size()];
        call.account().packQuestions.append(
            {{"_pack_id", pack.at("id")}, {"title", exchange.at("question")}, {"content", exchange.at("question")},
                {"answer", exchange.at("hint")}, {"difficulty", "medium"}, {"category", "general"}});
    }
    return afterThinking(call, only(pack, {"id"}));
}

/// The question operations serve pack questions and question cards alike.
Record &question(Call &call)
{
    // Cards are tried first, then pack questions. Either way the result refers to the stored
    // record, so the callers' changes last.
    Record *card = call.account().questionCards.find(call.id());
    return card ? *card : call.account().packQuestions.at(call.id());
}

Response evaluate(Call &call)
{
    // Copied, because the parsed body is gone after this statement.
    const json::value answer = call.body({text("my_answer"), text("language")}).at("my_answer");
    Record &asked = question(call);
    // A later answer replaces the earlier one. For a card, the streak and the next review time
    // stay as they were.
    assign(asked,
        {{"my_answer", answer}, {"ai_feedback", call.cannedText("answer_feedback")}, {"status", "review"},
            {"review_count", integerOf(asked, "review_count") + 1}});

    // Cards keep their wording under "question" and pack questions under "title", so the key tells
    // them apart. It also decides where the category and the standard answer come from.
    const bool isCard = asked.contains("question");
    // The answer bank gets a new entry for every evaluation, even when the same question is
    // answered again.
    call.account().answers.add({{"question", asked.at(isCard ? "question" : "title")}, {"answer", answer},
        {"category", isCard ? "general" : asked.at("category")}, {"ai_feedback", asked.at("ai_feedback")}});
    return afterThinking(call,
        merged(only(asked, {"id", "my_answer", "ai_feedback", "status", "review_count"}),
            {{"standard_answer", textOf(asked, isCard ? "original_answer" : "answer")}}));
}

} // namespace

void addQuestionPacks(Router &router)
{
    router.add("GET /api/questions/packs", list);
    router.add("GET /api/questions/packs/*", open);
    router.add("POST /api/questions/packs/generate", generate);
    router.add("POST /api/questions/*/answer", evaluate);
    router.add(
        "PUT /api/questions/*/status", [](Call &call) { return assign(question(call), call.body({text("status")})); });
    // A draft only stores the text: unlike an evaluation, it gives no feedback, counts no review
    // and adds nothing to the answer bank.
    router.add("PUT /api/questions/*/answer-draft",
        [](Call &call) { return assign(question(call), call.body({text("my_answer")})); });
}

} // namespace standin
