/*
 * Runs the service behind a listener and lets its owner steer and inspect it. A request passes
 * through `receive`, which drops or answers it, records it and plans a save; `answer` chooses
 * between mischief, a prepared reply and the router. The public methods hand their work to the
 * listener's thread through `run`, which gives back the result, so state, steering and the record
 * of requests need no lock. Sockets go to `live`, and the methods for sockets act on it in the
 * same way.
 */
#include "standin/Server.h"

#include "Endpoints/Endpoints.h"
#include "Live/LiveChannel.h"
#include "Samples/SampleData.h"
#include "Service/Store.h"
#include "Support/Random.h"
#include "Transport/Certificates.h"
#include "Transport/Listener.h"
#include "Transport/Steering.h"

#include <limits>

namespace standin {

/// Everything but the listener itself belongs to the listener's thread, so each call of `Server` goes through `run`.
struct Server::Inner {
    explicit Inner(Options options)
        : state(std::move(options)),
          store(
              state.options.storeFolder.empty() ? nullptr : std::make_unique<Store>(state, state.options.storeFolder)),
          listener(state.options.port, state.options.certificate, handlers())
    {}

    ~Inner()
    {
        // A planned save may still be waiting for its delay, so the last changes are written here,
        // while all members still exist.
        if (store)
            listener.run([this] { store->save(); });
    }

    Handlers handlers()
    {
        return {
            .request = [this](Request request) { return receive(std::move(request)); },
            .acceptsUpgrade =
                [](const Request &request) { return request.header("Upgrade") && selects(LiveChannel::path, request); },
            .socket = [this](Request upgrade, Peer &peer) { return live.open(std::move(upgrade), peer); },
        };
    }

    Delivery receive(Request request)
    {
        // A dropped request reaches neither the router nor the queues in `answer`, so replies
        // prepared for the route wait for the next one. It is recorded all the same.
        Delivery delivery = steering.drops.take(request) ? Delivery{CutConnection{}} : answer(request);
        if (state.options.keepsTraffic)
            received.push_back(std::move(request));
        changed();
        return delivery;
    }

    /// Any request may have changed the state, if only by moving work on a stage, so the store looks soon after
    /// each. It writes only what differs from what it wrote last.
    void changed()
    {
        // One pending save covers all changes until it runs: requests at 0, 100 and 240 ms lead to
        // a single look at 250 ms.
        if (!store || saveIsDue)
            return;
        saveIsDue = true;
        listener.after(saveDelay, [this] {
            // Cleared before saving, so that a later change can plan the next save.
            saveIsDue = false;
            store->save();
        });
    }

    Delivery answer(const Request &request)
    {
        // Mischief comes first and leaves the prepared replies, cuts and holds untouched for a
        // later request. The router still runs, so the state changes even though the reply is
        // spoilt.
        if (steering.mischief && steering.mischief->strikes())
            return steering.mischief->spoil(router.answer(request));
        // Replies meant for a limited number of requests go before the standing one. With either,
        // the router is not asked, and the request has no effect on the state.
        auto replacement = steering.replacements.take(request);
        if (!replacement)
            replacement = steering.standingReplacements.take(request);
        return planDelivery(replacement ? Response(std::move(*replacement)) : router.answer(request),
            steering.cuts.take(request).value_or(std::vector<std::size_t>()), steering.holds.take(request));
    }

    auto receivedOn(std::string_view route) const
    {
        // The pointers lead into `received`, which may grow or be emptied by the next task, so
        // they must not leave the `run` in which they were obtained.
        std::vector<const Request *> selected;
        for (const Request &request : received) {
            if (selects(route, request))
                selected.push_back(&request);
        }
        return selected;
    }

    Reply callDirectly(const SignIn &account, const Request &request)
    {
        // Goes straight to the router as the given user. Steering does not touch such a call, and
        // it does not appear among the received requests.
        const Response response = listener.run([&] {
            changed();
            return router.answerAs(account.userId, request);
        });
        Reply reply{response.status, response.headers};
        for (const Response::Piece &piece : response.pieces)
            reply.body += piece.bytes;
        return reply;
    }

    HeldReply hold(std::string route, std::optional<std::size_t> offset)
    {
        // The gate is shared: the steering passes it to the reply that matches, and the caller
        // controls that reply through the handle.
        const auto gate = std::make_shared<ReplyGate>();
        listener.run([&] { steering.holds.add(std::move(route), {offset, gate}); });
        return HeldReply(gate);
    }

    static constexpr std::chrono::milliseconds saveDelay{250};

    State state;
    std::unique_ptr<Store> store;
    bool saveIsDue = false;
    Router router = allEndpoints(state);
    LiveChannel live{state};
    Steering steering;
    std::vector<Request> received;
    // Declared last, so that it is built after everything its handlers use and destroyed before
    // any of it.
    Listener listener;
};

Server::Server(Options options) : m_inner(std::make_unique<Inner>(std::move(options)))
{
    // The address contains the port, which is known only once the listener exists.
    m_inner->listener.run([&] { m_inner->state.origin = url(); });
}

// Defined here because deleting `Inner` needs its complete type.
Server::~Server() = default;

std::uint16_t Server::port() const
{
    return m_inner->listener.port();
}

std::string Server::url() const
{
    return "https://127.0.0.1:" + std::to_string(port());
}

std::string Server::socketUrl() const
{
    return "wss://127.0.0.1:" + std::to_string(port()) + std::string(LiveChannel::path);
}

std::string Server::authorityPem() const
{
    return certificates().authority;
}

SignIn Server::signIn(const std::string &email)
{
    return m_inner->listener.run([&] {
        // May come before the change itself: the save runs later on this same thread, after this
        // step is finished.
        m_inner->changed();
        const Account &account = m_inner->state.accountWith({{"email", email}});
        const Tokens tokens = m_inner->state.sessions.start(account.id());
        return SignIn{account.id(), textOf(account.user, "name"), email, tokens.access, tokens.refresh};
    });
}

void Server::addSampleData(const SignIn &account)
{
    m_inner->listener.run([&] {
        m_inner->changed();
        // The namespace is needed, as this method hides the free function of the same name.
        standin::addSampleData(m_inner->state, m_inner->state.accounts.at(account.userId));
    });
}

std::string Server::codeSentTo(const std::string &address) const
{
    return m_inner->listener.run([&] {
        const auto &codes = m_inner->state.codes;
        // An address that was sent no code gives an empty string.
        return codes.contains(address) ? codes.at(address) : std::string();
    });
}

void Server::completeBrowserSignIn(const std::string &email)
{
    m_inner->listener.run([&] {
        // The email goes to every handoff on record, since the caller does not say which one it
        // means.
        for (auto &[id, handoff] : m_inner->state.handoffs)
            handoff.email = email;
    });
}

void Server::expireAccessTokens()
{
    m_inner->listener.run([&] {
        m_inner->changed();
        m_inner->state.sessions.expireAccessTokens();
    });
}

void Server::endSessions()
{
    m_inner->listener.run([&] {
        m_inner->changed();
        m_inner->state.sessions.endAll();
    });
}

void Server::issueDeadAccessTokens()
{
    // Both calls share one step, so no request is served between them.
    m_inner->listener.run([&] {
        m_inner->changed();
        m_inner->state.sessions.expireAccessTokens();
        m_inner->state.sessions.issueDeadAccessTokens();
    });
}

Reply Server::call(const SignIn &account, std::string method, std::string target, std::string jsonBody)
{
    return m_inner->callDirectly(
        account, {std::move(method), std::move(target), {{"Content-Type", "application/json"}}, std::move(jsonBody)});
}

Reply Server::upload(const SignIn &account, std::string target, const std::vector<FormPart> &form)
{
    // A fresh random boundary, so that it does not turn up inside a part's content.
    const std::string boundary = newSecret();
    Request request{"POST", std::move(target), {{"Content-Type", "multipart/form-data; boundary=" + boundary}}};
    for (const FormPart &part : form) {
        request.body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + part.name + "\"";
        // Only a part with a filename gets a content type; the others are plain form fields.
        if (!part.filename.empty())
            request.body += "; filename=\"" + part.filename + "\"\r\nContent-Type: " + part.contentType;
        request.body += "\r\n\r\n" + part.content + "\r\n";
    }
    request.body += "--" + boundary + "--\r\n";
    return m_inner->callDirectly(account, request);
}

std::vector<Request> Server::requests(std::string_view route) const
{
    return m_inner->listener.run([&] {
        std::vector<Request> copies;
        // Copies, because the caller reads them on another thread while the record goes on
        // changing.
        for (const Request *request : m_inner->receivedOn(route))
            copies.push_back(*request);
        return copies;
    });
}

std::size_t Server::requestCount(std::string_view route) const
{
    return m_inner->listener.run([&] { return m_inner->receivedOn(route).size(); });
}

Request Server::lastRequest(std::string_view route) const
{
    auto last = m_inner->listener.run([&] {
        const auto selected = m_inner->receivedOn(route);
        return selected.empty() ? std::nullopt : std::optional(*selected.back());
    });
    // Thrown out here rather than in the task, so the error arises on the caller's own thread.
    if (!last)
        throw std::out_of_range("No request was received on \"" + std::string(route) + "\".");
    return std::move(*last);
}

std::size_t Server::connectionCount() const
{
    return m_inner->listener.connectionCount();
}

void Server::forgetRequests()
{
    m_inner->listener.run([&] { m_inner->received.clear(); });
}

void Server::replaceNext(std::string route, Reply reply, int times)
{
    m_inner->listener.run([&] { m_inner->steering.replacements.add(std::move(route), std::move(reply), times); });
}

void Server::replaceAlways(std::string route, Reply reply)
{
    constexpr int always = std::numeric_limits<int>::max();
    m_inner->listener.run([&] {
        // Removes the earlier standing reply first, which would otherwise be found before the new
        // one.
        m_inner->steering.standingReplacements.forget(route);
        m_inner->steering.standingReplacements.add(std::move(route), std::move(reply), always);
    });
}

HeldReply Server::holdNext(std::string route)
{
    return m_inner->hold(std::move(route), std::nullopt);
}

HeldReply Server::holdNextAfter(std::string route, std::size_t bytes)
{
    return m_inner->hold(std::move(route), bytes);
}

HeldReply Server::streamNext(std::string route, Reply start)
{
    // In one step, so that no request can get the reply without the hold.
    const auto gate = std::make_shared<ReplyGate>();
    m_inner->listener.run([&] {
        // The hold sits at the end of the prepared body: a start of 120 bytes is held at offset
        // 120. `route` is copied here because the next line moves it, and the size is read before
        // `start` is moved.
        m_inner->steering.holds.add(route, {start.body.size(), gate});
        m_inner->steering.replacements.add(std::move(route), std::move(start));
    });
    return HeldReply(gate);
}

void Server::splitNext(std::string route, std::vector<std::size_t> offsets)
{
    m_inner->listener.run([&] { m_inner->steering.cuts.add(std::move(route), std::move(offsets)); });
}

void Server::dropNext(std::string route, int times)
{
    m_inner->listener.run([&] { m_inner->steering.drops.add(std::move(route), {}, times); });
}

void Server::dropNextAfter(std::string route, std::size_t bytes)
{
    // A hold whose gate is told to drop at once, so the caller need not keep a handle.
    holdNextAfter(std::move(route), bytes).drop();
}

void Server::misbehave(double share, unsigned seed)
{
    // Replaces any earlier mischief, which then starts afresh from `seed`.
    m_inner->listener.run([&] { m_inner->steering.mischief.emplace(share, seed); });
}

void Server::stopSteering()
{
    // Clears every queue along with the standing replies and the mischief, so the router answers
    // again.
    m_inner->listener.run([&] { m_inner->steering = {}; });
}

std::vector<SocketTraffic> Server::sockets() const
{
    return m_inner->listener.run([&] { return m_inner->live.traffic(); });
}

SocketTraffic Server::lastSocket() const
{
    auto all = sockets();
    // With no socket so far, the result is an empty record marked as not open.
    return all.empty() ? SocketTraffic{.open = false} : std::move(all.back());
}

void Server::setScript(std::vector<ScriptLine> lines)
{
    m_inner->listener.run([&] { m_inner->live.setScript(std::move(lines)); });
}

std::string Server::newPairingCode()
{
    return m_inner->listener.run([&] { return m_inner->live.newPairingCode(); });
}

void Server::sendText(std::string message)
{
    // Without an open socket the action is not called and the message is lost. The captures by
    // reference hold because `run` returns only when the task is done.
    m_inner->listener.run([&] { m_inner->live.withNewest([&](Peer &peer) { peer.sendText(std::move(message)); }); });
}

void Server::sendBinary(std::string message)
{
    m_inner->listener.run([&] { m_inner->live.withNewest([&](Peer &peer) { peer.sendBinary(std::move(message)); }); });
}

void Server::sendSpeech(int channel, const std::string &text, bool final, const std::string &speaker)
{
    sendText(Speech{channel, text, final, speaker}.message());
}

void Server::sendHint(const std::string &question, const std::string &answer)
{
    sendText(LiveChannel::hintMessage(question, answer));
}

void Server::closeSocket(int code)
{
    // The socket stops counting as open at once. With two open, a message sent after this goes to
    // the older one.
    m_inner->listener.run([&] { m_inner->live.endNewest([&](Peer &peer) { peer.close(code); }); });
}

void Server::dropSocket()
{
    m_inner->listener.run([&] { m_inner->live.endNewest(&Peer::drop); });
}

void Server::withholdReady(bool withheld)
{
    m_inner->listener.run([&] { m_inner->live.withholdReady(withheld); });
}

void Server::stallSockets(bool stalled)
{
    m_inner->listener.run([&] { m_inner->live.stall(stalled); });
}

} // namespace standin
