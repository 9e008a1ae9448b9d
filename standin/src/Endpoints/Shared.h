#pragma once

#include "Service/Call.h"

// What more than one family of endpoints needs.
namespace standin {

/// Starts a session of the account with this identity and gives the reply of a sign-in.
Record signedIn(State &state, const Record &identity);

/// A page for the browser with one button, which posts to the page's own address; without a label it has none.
Reply webPage(const std::string &title, const std::string &message, const std::string &buttonLabel = {});

/// Stores an uploaded file in the library.
Record &addDocument(Account &account, const std::string &name, StoredFile file);

/// The language in which a recording or a mock interview is held.
Language languageOf(const Call &call, const Record &record);

/// The questions of the built-in interview, each with "question", "answer" and "hint".
const json::array &sampleExchanges(Language language);

/// Makes a question card of each of them. `source` is merged into every card.
json::array addSampleQuestionCards(Call &call, const Record &source);

/// A reply that a model has to write first: when paced, its body comes after a while.
Response afterThinking(const Call &call, Response response);

} // namespace standin
