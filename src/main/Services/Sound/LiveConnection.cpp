/*
 * After sending the ticket, `listen` loops over incoming events until one of its steps throws. The
 * first "ready" starts the upload task and then the capture. Each frame accepted by `send` goes
 * both into a bounded stream, which the upload drains, and into a list that it leaves only once
 * sent, so another connection can take over the remainder.
 */
#include "Services/Sound/LiveConnection.h"

#include "Core/Clock.h"
#include "Core/Json.h"
#include "Core/Phrase.h"
#include "Domain/ServiceFailure.h"
#include "Networking/ServiceEvent.h"

namespace {

constexpr auto readyTimeout = 32s;

} // namespace

LiveConnection::LiveConnection() : m_socket(liveSocketURL()), m_frames(Buffering::bounded(mostWaiting)) {}

Task<> LiveConnection::listen(QString ticket, Handlers handlers)
{
    // Runs until `start` has completed, so the ticket, the wait for "ready" and the start of the
    // capture share the 32 seconds.
    m_timeout.start(closeAfterTimeout());
    co_await m_socket.sendText(ticket);
    for (bool isReady = false;;) {
        const SpeechEvent event = co_await nextEvent();
        if (event.type == u"speech") {
            handlers.receive(event);
        } else if (event.type == u"ready" && !std::exchange(isReady, true)) {
            // The upload must already be draining the queue when `start` brings in the first
            // frames. A repeated "ready" does not get here.
            m_upload.start(upload());
            co_await handlers.start();
            m_timeout.cancel();
            handlers.ready();
        }
    }
}

void LiveConnection::send(const QByteArray &frame)
{
    if (m_frames.sender().send(frame)) {
        ++m_waiting;
        m_unsent.push_back(frame);
    } else {
        m_socket.close();
    }
}

void LiveConnection::close()
{
    m_socket.close();
}

Task<SpeechEvent> LiveConnection::nextEvent()
{
    const auto event = decodeServiceEvent<SpeechEvent>(co_await m_socket.receiveText());
    // The presence of `error` alone makes a failure; an empty one gets the general message.
    if (event.error && event.error->isEmpty())
        throw ServiceFailure(disconnectedMessage());
    if (event.error)
        throw ServiceFailure(*event.error);
    if (event.type == u"error" && event.message && !event.message->isEmpty())
        throw ServiceFailure(*event.message);
    co_return event;
}

Task<> LiveConnection::closeAfterTimeout()
{
    co_await sleepFor(readyTimeout);
    close();
}

Task<> LiveConnection::upload()
{
    // A send fails only on a socket that has ended, which `listen` learns for itself.
    while (const auto frame = co_await m_frames.next()) {
        // Counted off before sending, while `m_unsent` keeps the frame until it is written whole.
        --m_waiting;
        if (!co_await attempt(m_socket.sendBinary(*frame)))
            break;
        // `takeUnsent` may have emptied the list while the send was awaited.
        if (!m_unsent.empty())
            m_unsent.pop_front();
    }
}

Phrase disconnectedMessage()
{
    return text("实时转写已断开，请重新开始。", "Live transcription disconnected. Please start again.");
}
