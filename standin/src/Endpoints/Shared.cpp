/*
 * Holds the steps that several families of endpoints share: starting a session, building a browser
 * page, storing a file, and drawing on the sample interview. Functions that add records change the
 * account directly and return what was stored. Sample texts depend on a language, so a caller has
 * to settle that of the call first.
 */
#include "Endpoints/Shared.h"

#include "Samples/Content.h"
#include "Support/Time.h"

namespace standin {

Record signedIn(State &state, const Record &identity)
{
    const Account &account = state.accountWith(identity);
    const Tokens tokens = state.sessions.start(account.id());
    return {{"token", tokens.access}, {"refresh_token", tokens.refresh}, {"user", account.user}};
}

Reply webPage(const std::string &title, const std::string &message, const std::string &buttonLabel)
{
    const std::string form =
        buttonLabel.empty() ? "" : "<form method=\"post\"><button>" + buttonLabel + "</button></form>";
    return Reply::bytes(filled(contentFile("page.html"), {{"title", title}, {"message", message}, {"form", form}}),
        "text/html; charset=utf-8");
}

Record &addDocument(Account &account, const std::string &name, StoredFile file)
{
    // Only the part after the last dot counts: "Notes.PDF" gives "pdf", "a.tar.gz" gives "gz", and
    // a name without a dot gives an empty type.
    const auto dot = name.rfind('.');
    Record &document = account.documents.add({
        {"name", name},
        {"type", dot == name.npos ? "" : lowercased(name.substr(dot + 1))},
        {"size", file.bytes.size()},
        {"uploaded_at", timestamp()},
    });
    const std::string id = textOf(document, "id");
    // The address contains the id, which exists only once the document has been added. The file is
    // moved last, after its size was read.
    document["uri"] = "/api/documents/" + id + "/content";
    account.files[id] = std::move(file);
    return document;
}

Language languageOf(const Call &call, const Record &record)
{
    // A record whose language is missing or unknown falls back to the language of the call.
    return languageWithCode(textOf(record, "language")).value_or(call.language);
}

const json::array &sampleExchanges(Language language)
{
    return content("interview", language).at("exchanges").as_array();
}

json::array addSampleQuestionCards(Call &call, const Record &source)
{
    return mapped(sampleExchanges(call.language), [&](const Record &exchange) {
        return call.account().questionCards.add(merged(source,
            {{"question", exchange.at("question")}, {"original_answer", exchange.at("answer")}, {"status", "new"}}));
    });
}

Response afterThinking(const Call &call, Response response)
{
    using namespace std::chrono_literals;
    // Only the first piece is delayed; the others keep their pauses. A reply without pieces must
    // be skipped, as it has no front element.
    if (call.state.options.paced && !response.pieces.empty())
        response.pieces.front().pause = 1200ms;
    return response;
}

} // namespace standin
