#pragma once

#include "Service/Shape.h"
#include "Service/State.h"
#include "Service/Streams.h"
#include "Support/Text.h"

namespace standin {

/// One request as an endpoint sees it. Whatever is asked for and was not sent properly is refused with 400.
class Call {
public:
    Call(State &service, const Request &received, std::vector<std::string> ids, Account *caller);

    /// The signed-in account; an open route has none.
    Account &account() const { return *m_account; }
    /// The path segment that stood for a `*` of the route.
    const std::string &id(std::size_t index = 0) const { return m_ids.at(index); }

    /// The JSON body. When it names a "language", the answer is given in that language.
    Record body(const Shape &shape);
    /// The form's part named "file".
    FormPart file() const;
    std::string query(std::string_view name) const { return request.query(name).value_or(""); }
    std::int64_t queryNumber(std::string_view name, std::int64_t fallback) const;

    std::string say(std::string_view chinese, std::string_view english) const;
    /// An entry of `content/answers.json`, which stands in for what a model would write.
    const json::value &canned(std::string_view name) const;
    std::string cannedText(std::string_view name, Placeholders values = {}) const;
    EventStream events() const { return EventStream(state.options); }

    State &state;
    const Request &request;
    Language language;

private:
    std::vector<std::string> m_ids;
    Account *m_account;
};

} // namespace standin
