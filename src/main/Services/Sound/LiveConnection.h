#pragma once

#include "Core/Stream.h"
#include "Platform/Socket/WebSocket.h"
#include "Services/Sound/SpeechEvent.h"

#include <deque>

/// One connection to the live transcription service: the ticket, "ready", and then frames out and events in.
class LiveConnection {
public:
    struct Handlers {
        std::function<Task<>()> start; ///< Starts the capture, once the service is ready for it.
        std::function<void()> ready;
        std::function<void(const SpeechEvent &)> receive;
    };

    /// Frames that may wait to be sent. Six seconds of one channel, three of two.
    static constexpr size_t mostWaiting = 30;

    LiveConnection();

    /// Ends only by throwing: ServiceFailure for an error event, SocketClosed, a decoding error, or what `start`
    /// throws.
    Task<> listen(QString ticket, Handlers handlers);

    /// Queues a frame. Audio that comes too late is of no use, so a full queue closes the connection.
    void send(const QByteArray &frame);
    /// Frames queued that have not begun to leave.
    size_t framesWaiting() const { return m_waiting; }
    /// The frames queued or leaving that were not yet written whole, oldest first, for the next connection to send.
    std::deque<QByteArray> takeUnsent() { return std::exchange(m_unsent, {}); }

    void close();

private:
    Task<SpeechEvent> nextEvent();
    Task<> closeAfterTimeout();
    Task<> upload();

    WebSocket m_socket;
    Stream<QByteArray> m_frames;
    size_t m_waiting = 0;
    std::deque<QByteArray> m_unsent;
    TaskSlot m_timeout;
    TaskSlot m_upload;
};

/// What the user is told when the connection is gone and nothing better is known.
Phrase disconnectedMessage();
