#pragma once

#include "Domain/StreamEvent.h"
#include "Networking/LineSplitter.h"

/// Assembles the events of one server-sent event body. Only "data" fields count; each event's data is the JSON of a
/// `StreamEvent` or the marker "[DONE]", and anything else there is a decoding failure.
class SSEDecoder {
public:
    /// Consumes `bytes` up to the end of the next event and returns it. Returns nothing when they run out first.
    std::optional<StreamEvent> next(QByteArrayView &bytes);

    /// Takes one line without its line end. An empty line ends the event.
    std::optional<StreamEvent> feed(QByteArrayView line);

    /// Ends the event, with any line that has not ended. For the end of the body.
    std::optional<StreamEvent> flush();

private:
    void collect(QByteArrayView line);

    LineSplitter m_lines;
    /// The data values so far, each followed by a line feed.
    QByteArray m_data;
};
