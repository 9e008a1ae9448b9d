#pragma once

#include "standin/Options.h"
#include "standin/Traffic.h"

#include <cstddef>
#include <memory>

namespace standin {

/// A signed-in account, as the sign-in endpoints would have returned it.
struct SignIn {
    std::string userId, name, email, token, refreshToken;
};

/// A line of the scripted interview. In a room every line arrives on channel 0, with a speaker label.
struct ScriptLine {
    enum Speaker { interviewer = 0, candidate = 1 }; ///< also the channel in an online interview
    Speaker speaker;
    std::string text;
};

/// Close codes of the live socket.
enum CloseCode {
    badFrame = 1008,        ///< a frame of the wrong size or channel, or a second text message
    openedElsewhere = 4001, ///< the same account opened another live socket
    badTicket = 4401,       ///< an unknown or used ticket or pairing code
};

class ReplyGate;

/// A reply that the server keeps open until the test lets it go on. Copies steer the same reply, and any of the
/// actions may be called before the request has arrived.
class HeldReply {
public:
    explicit HeldReply(std::shared_ptr<ReplyGate> gate);

    /// The request has arrived and everything before the hold has been written.
    bool reached() const;
    /// The client closed the connection while the reply was held: this is how a cancellation looks from here.
    bool abandoned() const;

    /// Writes more of the body now and keeps holding. Only for a reply whose head has been sent.
    void send(std::string bytes) const;
    /// Sends whatever is left and ends the reply properly.
    void release() const;
    /// Cuts the connection instead.
    void drop() const;

private:
    std::shared_ptr<ReplyGate> m_gate;
};

/// The stand-in for the Quorvanta service: HTTPS, event streams and WebSockets on one loopback port, served by a
/// thread of its own from construction to destruction. Any thread may call it.
///
/// A `route` selects requests by decoded path and optionally by method, ignoring the query; `*` stands for one
/// segment and the empty route for every request: "POST /api/jobs", "/api/jobs/*/learning". It need not be a route
/// that the service knows. Each steering call applies to one request, in the order of the calls; calls of different
/// kinds combine, so a reply can be replaced, split and held.
class Server {
public:
    explicit Server(Options options = {});
    ~Server();

    std::uint16_t port() const;
    /// "https://127.0.0.1:port". The certificate is also valid for "localhost".
    std::string url() const;
    /// "wss://127.0.0.1:port/api/interviews/live/connect"
    std::string socketUrl() const;
    /// The certificate of the authority that clients must trust, as PEM. One authority serves the whole process.
    std::string authorityPem() const;

    // Accounts

    /// Starts a new session of the account with this address, creating the account when there is none.
    SignIn signIn(const std::string &email);
    void addSampleData(const SignIn &account);
    /// The one-time code last sent to an e-mail address or a phone number; empty when there is none.
    std::string codeSentTo(const std::string &address) const;
    /// Does what the person would do on the "/login/connect" page, for every hand-off that is waiting.
    void completeBrowserSignIn(const std::string &email);
    /// Every access token issued so far is answered with 401 from now on; refresh tokens still work.
    void expireAccessTokens();
    /// Refresh tokens are refused too.
    void endSessions();
    /// From now on, access tokens are dead from the moment they are issued: every bearer is answered with 401, while
    /// refreshing still succeeds. A service that takes no token it hands out.
    void issueDeadAccessTokens();

    /// Calls an endpoint directly, to arrange or to inspect an account: neither recorded nor steered, and unaffected
    /// by expired tokens. `call(account, "POST", "/api/resumes", R"({"title": ...})")`
    Reply call(const SignIn &account, std::string method, std::string target, std::string jsonBody = {});
    /// The same for a file upload, such as "/api/documents/upload".
    Reply upload(const SignIn &account, std::string target, const std::vector<FormPart> &form);

    // HTTP

    /// The requests received so far, oldest first. A request is listed before it is answered.
    std::vector<Request> requests(std::string_view route = {}) const;
    std::size_t requestCount(std::string_view route = {}) const;
    /// Throws `std::out_of_range` when there is none.
    Request lastRequest(std::string_view route = {}) const;
    void forgetRequests();
    /// The connections accepted so far, for HTTP and WebSockets alike.
    std::size_t connectionCount() const;

    /// Answers with `reply` instead; the endpoint does not run and no token is checked.
    void replaceNext(std::string route, Reply reply, int times = 1);
    void replaceAlways(std::string route, Reply reply);
    /// Runs the endpoint, but sends nothing until released.
    HeldReply holdNext(std::string route);
    /// Sends the head and the first `bytes` of the body, and the rest when released.
    HeldReply holdNextAfter(std::string route, std::size_t bytes);
    /// Sends `start` (its head and body) and stays open, for the test to `send` the rest piece by piece.
    HeldReply streamNext(std::string route, Reply start = Reply::events({}));
    /// Writes the body in separate chunks, cut at these offsets, with a short pause after each.
    void splitNext(std::string route, std::vector<std::size_t> offsets);
    /// Reads the request and cuts the connection without a reply; the endpoint does not run. An HTTP client may
    /// repeat a request that died on a reused connection: `dropNextAfter(route, 0)` is a failure that it cannot hide.
    void dropNext(std::string route, int times = 1);
    /// Runs the endpoint, sends the head and the first `bytes` of the body, and cuts the connection.
    void dropNextAfter(std::string route, std::size_t bytes);
    /// From now on, this share of all replies (0 to 1) is delayed, cut off, refused or garbled, at random.
    void misbehave(double share, unsigned seed);
    /// Forgets all steering that has not been used yet.
    void stopSteering();

    // WebSockets. The actions go to the newest socket that is open, and do nothing when there is none.

    /// Every socket opened so far, oldest first.
    std::vector<SocketTraffic> sockets() const;
    /// The newest socket; one that is not `open` when there has been none.
    SocketTraffic lastSocket() const;

    /// Replaces the built-in interview; an empty script keeps the socket silent. Whenever a sound begins on a
    /// channel (a loud frame, first or after a quiet one), that channel's next line is sent as two partials and a
    /// final. The place in the script survives a reconnection.
    void setScript(std::vector<ScriptLine> lines);
    /// A one-time code that pairs the teleprompter.
    std::string newPairingCode();

    void sendText(std::string message);
    void sendBinary(std::string message);
    /// A "speech" event.
    void sendSpeech(int channel, const std::string &text, bool final = true, const std::string &speaker = {});
    /// A "hint" frame, as a paired teleprompter gets it.
    void sendHint(const std::string &question, const std::string &answer);
    void closeSocket(int code);
    /// Cuts the connection without a close frame.
    void dropSocket();
    /// While set, sockets accept their code but do not say "ready"; clearing it lets waiting ones say so.
    void withholdReady(bool withheld);
    /// While set, sockets that are ready read nothing, so that the client's writes back up.
    void stallSockets(bool stalled);

private:
    struct Inner;
    std::unique_ptr<Inner> m_inner;
};

} // namespace standin
