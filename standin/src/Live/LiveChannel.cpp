/*
 * Runs the live sockets, which either transcribe audio or show hints on a paired device. A client
 * first sends a ticket code as text; admit redeems it, and sayReady opens the way for audio frames
 * or starts the hints. The sockets share one interview, and they stay in the list after closing so
 * that their traffic can still be examined. A socket's peer pointer tells whether it is still in
 * use, and is cleared as soon as closing begins.
 */
#include "Live/LiveChannel.h"

#include "Samples/Content.h"
#include "Service/Streams.h"
#include "Support/Text.h"

#include <algorithm>

namespace standin {
namespace {

constexpr std::chrono::seconds pauseBeforeFirstHint{3};
constexpr std::chrono::seconds pauseBetweenHints{12};

} // namespace

struct LiveChannel::Socket : SocketListener {
    Socket(LiveChannel &owner, Request upgrade, Peer &client) : channel(owner), peer(&client)
    {
        traffic.upgrade = std::move(upgrade);
    }

    void receiveText(std::string message) override
    {
        // The first text is the ticket code. Any further one breaks the protocol and closes the
        // socket.
        traffic.texts.push_back(message);
        if (traffic.texts.size() == 1)
            channel.admit(*this, message);
        else
            close(badFrame);
    }

    void receiveBinary(std::string message) override
    {
        // Transcribed first, because keeping the frame moves the message away. Frames that get the
        // socket closed are kept as well.
        channel.transcribe(*this, message);
        if (channel.m_state.options.keepsTraffic)
            traffic.frames.push_back(std::move(message));
    }

    void closed(std::optional<int> clientCode) override
    {
        traffic.open = false;
        traffic.closeCode = clientCode;
        peer = nullptr;
    }

    void close(int code)
    {
        // The pointer is cleared before the peer is told, so a second close, or one that comes
        // back through closed(), finds nothing left to do.
        if (Peer *leaving = std::exchange(peer, nullptr))
            leaving->close(code);
    }

    // True for an admitted, still open socket whose ticket is not for pairing.
    bool transcribes() const { return peer && ticket && ticket->kind != Ticket::Kind::pairing; }

    LiveChannel &channel;
    Peer *peer; ///< null once either side has begun to close
    std::optional<Ticket> ticket;
    SocketTraffic traffic;
};

// The interview gets its own copy of the script, since playing uses up or reorders the lines.
// m_script stays whole for starting over.
LiveChannel::LiveChannel(State &state)
    : m_state(state), m_script(Interview::builtInScript(state.options.language)), m_interview(m_script)
{}

std::shared_ptr<SocketListener> LiveChannel::open(Request upgrade, Peer &peer)
{
    return m_sockets.emplace_back(std::make_shared<Socket>(*this, std::move(upgrade), peer));
}

std::string LiveChannel::newPairingCode()
{
    std::string code = m_state.issueTicket({Ticket::Kind::pairing});
    m_state.announce("Teleprompter pairing code: " + code);
    return code;
}

std::string LiveChannel::hintMessage(const std::string &question, const std::string &answer)
{
    return json::serialize(Record{{"type", "hint"}, {"question", question}, {"answer", answer}});
}

// Takes effect at once: sockets in the middle of an interview go on from the start of the new
// script.
void LiveChannel::setScript(std::vector<ScriptLine> lines)
{
    m_script = std::move(lines);
    m_interview = Interview(m_script);
}

void LiveChannel::withholdReady(bool withheld)
{
    m_readyWithheld = withheld;
    // When the hold is lifted, this reaches the sockets that were admitted in the meantime. While
    // it is on, sayReady returns at once, and sockets already told are not told twice.
    for (const auto &socket : m_sockets)
        sayReady(*socket);
}

void LiveChannel::stall(bool stalled)
{
    m_stalled = stalled;
    for (const auto &socket : m_sockets) {
        // Sockets that are not ready yet are passed over; sayReady applies the setting to them
        // later.
        if (socket->peer && socket->traffic.ready)
            socket->peer->setReading(!stalled);
    }
}

void LiveChannel::withNewest(const std::function<void(Peer &)> &action) const
{
    if (const Socket *socket = newest())
        action(*socket->peer);
}

void LiveChannel::endNewest(const std::function<void(Peer &)> &action)
{
    // The socket gives up its peer before the action runs, so nothing more is sent to it and
    // newest() moves on to an older one.
    if (Socket *socket = newest())
        action(*std::exchange(socket->peer, nullptr));
}

std::vector<SocketTraffic> LiveChannel::traffic() const
{
    std::vector<SocketTraffic> all;
    all.reserve(m_sockets.size());
    for (const auto &socket : m_sockets)
        all.push_back(socket->traffic);
    return all;
}

LiveChannel::Socket *LiveChannel::newest() const
{
    const auto found =
        std::find_if(m_sockets.rbegin(), m_sockets.rend(), [](const auto &socket) { return socket->peer; });
    return found == m_sockets.rend() ? nullptr : found->get();
}

void LiveChannel::admit(Socket &socket, const std::string &code)
{
    // extract takes the ticket out of the map, so a code works once, and the handle keeps the
    // ticket alive for the rest of the function.
    const auto presented = m_state.tickets.extract(code);
    if (!presented)
        return socket.close(badTicket);

    const Ticket &ticket = presented.mapped();
    // One transcribing socket per user: the newcomer displaces the older one. This has to come
    // before the newcomer gets its ticket, as it is in the list itself and would otherwise be
    // closed too.
    for (const auto &other : m_sockets) {
        if (other->transcribes() && other->ticket->userId == ticket.userId)
            other->close(openedElsewhere);
    }
    socket.ticket = ticket;
    sayReady(socket);
}

void LiveChannel::sayReady(Socket &socket)
{
    // Reached from admission and from lifting the hold, whichever comes last. The ready flag makes
    // sure that the message goes out once per socket.
    if (m_readyWithheld || !socket.peer || !socket.ticket || socket.traffic.ready)
        return;
    socket.traffic.ready = true;
    socket.peer->sendText(R"({"type":"ready"})");
    socket.peer->setReading(!m_stalled);

    if (!m_state.options.paced)
        return;
    // A new transcription starts the script from the beginning. A paired device has used up its
    // code, so another is announced for the next device.
    if (socket.transcribes()) {
        m_interview = Interview(m_script);
    } else {
        playHints(*socket.peer);
        newPairingCode();
    }
}

void LiveChannel::transcribe(Socket &socket, std::string_view frame)
{
    if (!socket.transcribes() || !socket.traffic.ready || frame.size() != Interview::frameSize)
        return socket.close(badFrame);
    const bool inRoom = socket.ticket->kind == Ticket::Kind::room;
    // A room has channel 0 alone, other kinds have 0 and 1. The cast matters where char is signed:
    // a byte such as 0x80 would be negative and pass. Interview indexes its arrays by this byte.
    if (static_cast<unsigned char>(frame[0]) > (inRoom ? 0 : 1))
        return socket.close(badFrame);

    for (const Speech &speech :
        m_state.options.paced ? m_interview.advance(frame, inRoom) : m_interview.hear(frame, inRoom))
        socket.peer->sendText(speech.message());
}

void LiveChannel::playHints(Peer &peer) const
{
    const Record &interview = content("interview", m_state.options.language);
    std::chrono::milliseconds pause = pauseBeforeFirstHint;
    for (const json::value &exchange : interview.at("exchanges").as_array()) {
        std::string answer;
        for (const std::string &piece : streamPieces(textOf(exchange.at("hint")) + textOf(interview, "notice"))) {
            answer += piece;
            // Each message repeats the answer so far with one more piece, so the receiver can
            // simply replace the text. The pause is 3 seconds before the first piece, 12 before
            // each later question and the word pace in between.
            peer.sendText(hintMessage(textOf(exchange.at("question")), answer), pause);
            pause = Pace(m_state.options).word;
        }
        pause = pauseBetweenHints;
    }
}

} // namespace standin
