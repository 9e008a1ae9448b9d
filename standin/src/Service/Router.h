#pragma once

#include "Service/Call.h"

namespace standin {

/// Finds the endpoint for a request, checks the bearer token, and turns a refusal into its reply.
class Router {
public:
    using Endpoint = std::function<Response(Call &)>;

    explicit Router(State &state) : m_state(state) {}

    /// `route` is "METHOD /path/*". Of several that match, the one with the fewest `*` wins.
    void add(std::string route, Endpoint endpoint);
    /// A route that needs no signed-in account.
    void addOpen(std::string route, Endpoint endpoint);

    // The plain operations on a collection of the account, for families that add nothing to them.
    void addList(const std::string &path, Collection Account::*collection);
    void addRead(const std::string &path, Collection Account::*collection);
    void addSave(
        const std::string &path, Collection Account::*collection, const Shape &input, const Record &initial = {});
    void addDelete(const std::string &path, Collection Account::*collection);

    Response answer(const Request &request);
    /// Answers for `userId`, whatever token the request carries.
    Response answerAs(const std::string &userId, const Request &request);

private:
    struct Route {
        std::string pattern;
        Endpoint endpoint;
        bool open;
    };

    Response dispatch(const Request &request, Account *account);

    State &m_state;
    std::vector<Route> m_routes;
};

} // namespace standin
