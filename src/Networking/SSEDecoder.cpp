#include "Networking/SSEDecoder.h"

#include "Domain/AppError.h"
#include "Networking/ServiceReply.h"

namespace {

constexpr QByteArrayView dataField = "data:";
constexpr qsizetype maximumEventBytes = LineSplitter::maximumLineBytes;

QByteArray withValidUtf8(const QByteArray &bytes)
{
    return bytes.isValidUtf8() ? bytes : QString::fromUtf8(bytes).toUtf8();
}

} // namespace

std::optional<StreamEvent> SSEDecoder::next(QByteArrayView &bytes)
{
    while (const std::optional<QByteArray> line = m_lines.next(bytes)) {
        if (std::optional<StreamEvent> event = feed(*line))
            return event;
    }
    return std::nullopt;
}

std::optional<StreamEvent> SSEDecoder::feed(QByteArrayView line)
{
    if (line.isEmpty())
        return flush();
    collect(line);
    return std::nullopt;
}

std::optional<StreamEvent> SSEDecoder::flush()
{
    collect(m_lines.takeRest());
    if (m_data.isEmpty())
        return std::nullopt;

    QByteArray data = std::exchange(m_data, {});
    data.chop(1);
    if (data == "[DONE]")
        return StreamEvent{.type = "done", .data = std::nullopt};
    return decodeReply<StreamEvent>(withValidUtf8(data));
}

void SSEDecoder::collect(QByteArrayView line)
{
    if (!line.startsWith(dataField))
        return;
    const QByteArrayView value = line.sliced(dataField.size());
    if (m_data.size() + value.size() > maximumEventBytes)
        throw AppError::invalidResponse();
    m_data.append(value.startsWith(' ') ? value.sliced(1) : value).append('\n');
}
