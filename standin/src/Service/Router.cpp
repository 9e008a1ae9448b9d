/*
 * Holds the routes as method and path patterns and runs the endpoint that fits a request best.
 * answer() turns the bearer token into a user id, answerAs() finds that user's account, and
 * dispatch() picks the route and calls it. Exceptions from dispatch() become replies in
 * answerAs().
 */
#include "Service/Router.h"

#include "Support/Path.h"

namespace standin {

void Router::add(std::string route, Endpoint endpoint)
{
    m_routes.push_back({std::move(route), std::move(endpoint), false});
}

void Router::addOpen(std::string route, Endpoint endpoint)
{
    m_routes.push_back({std::move(route), std::move(endpoint), true});
}

void Router::addList(const std::string &path, Collection Account::*collection)
{
    // The lambda keeps a pointer to member, not an account, so one route serves the list of
    // whoever calls.
    add("GET " + path, [=](Call &call) { return (call.account().*collection).list(); });
}

void Router::addRead(const std::string &path, Collection Account::*collection)
{
    add("GET " + path + "/*", [=](Call &call) { return (call.account().*collection).at(call.id()); });
}

void Router::addSave(
    const std::string &path, Collection Account::*collection, const Shape &input, const Record &initial)
{
    add("POST " + path,
        [=](Call &call) { return (call.account().*collection).add(merged(initial, call.body(input))); });
    // The body is checked before update() looks for the id, so a bad body sent to an unknown id
    // gets 400, not 404.
    add("PUT " + path + "/*",
        [=](Call &call) { return (call.account().*collection).update(call.id(), call.body(input)); });
}

void Router::addDelete(const std::string &path, Collection Account::*collection)
{
    add("DELETE " + path + "/*", [=](Call &call) {
        (call.account().*collection).remove(call.id());
        // Files share the id of their record. This runs after remove(), so a refused id leaves the
        // files alone, and it does nothing for a record without a file.
        call.account().files.erase(call.id());
        return acknowledged();
    });
}

Response Router::answer(const Request &request)
{
    constexpr std::string_view scheme = "Bearer ";
    const std::string credentials = request.header("Authorization").value_or("");
    const std::string token = credentials.starts_with(scheme) ? credentials.substr(scheme.size()) : "";
    return answerAs(m_state.sessions.userOf(token).value_or(""), request);
}

Response Router::answerAs(const std::string &userId, const Request &request)
{
    const auto account = m_state.accounts.find(userId);
    try {
        // Refusal derives from std::exception, so it must be caught first or every refusal would
        // become a 500.
        return dispatch(request, account == m_state.accounts.end() ? nullptr : &account->second);
    } catch (const Refusal &refusal) {
        return Reply::refusal(refusal.status, refusal.what());
    } catch (const std::exception &fault) {
        return Reply::refusal(500, fault.what());
    }
}

Response Router::dispatch(const Request &request, Account *account)
{
    const Route *best = nullptr;
    std::vector<std::string> ids;
    for (const Route &route : m_routes) {
        auto captured = matchRoute(route.pattern, request);
        if (captured && (!best || captured->size() < ids.size())) {
            best = &route;
            ids = std::move(*captured);
        }
    }
    if (!best)
        throw Refusal(404, "No such route.");
    // The route is known by now, so an unknown path gets 404 even without a token. An open route
    // may go on with a null account.
    if (!best->open && !account)
        throw Refusal(401, "Invalid or expired token.");

    // best points into m_routes, so an endpoint must not add routes while it runs.
    Call call(m_state, request, std::move(ids), account);
    return best->endpoint(call);
}

} // namespace standin
