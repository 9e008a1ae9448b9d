#pragma once

#include "Live/Interview.h"
#include "Service/State.h"
#include "Transport/Peer.h"

namespace standin {

/// The service's end of the two WebSockets. They share one path; the first message, a ticket or a pairing code, tells
/// whether a socket transcribes an interview or feeds a teleprompter.
class LiveChannel {
public:
    static constexpr std::string_view path = "/api/interviews/live/connect";

    explicit LiveChannel(State &state);

    std::shared_ptr<SocketListener> open(Request upgrade, Peer &peer);

    std::string newPairingCode();
    static std::string hintMessage(const std::string &question, const std::string &answer);

    void setScript(std::vector<ScriptLine> lines);
    void withholdReady(bool withheld);
    void stall(bool stalled);

    // These act on the newest socket that is open, if there is one.
    void withNewest(const std::function<void(Peer &)> &action) const;
    /// For an action that ends the socket, which no longer counts as open from here on.
    void endNewest(const std::function<void(Peer &)> &action);

    std::vector<SocketTraffic> traffic() const;

private:
    struct Socket;

    Socket *newest() const;
    void admit(Socket &socket, const std::string &code);
    void sayReady(Socket &socket);
    void transcribe(Socket &socket, std::string_view frame);
    void playHints(Peer &peer) const;

    State &m_state;
    std::vector<ScriptLine> m_script;
    Interview m_interview;
    std::vector<std::shared_ptr<Socket>> m_sockets;
    bool m_readyWithheld = false;
    bool m_stalled = false;
};

} // namespace standin
