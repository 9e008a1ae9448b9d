#include "Networking/LineSplitter.h"

#include "Domain/AppError.h"

#include <algorithm>
#include <utility>

std::optional<QByteArray> LineSplitter::next(QByteArrayView &bytes)
{
    if (bytes.isEmpty())
        return std::nullopt;
    if (std::exchange(m_previousWasCR, false) && bytes.front() == '\n')
        bytes = bytes.sliced(1);

    const auto *end = std::ranges::find_if(bytes, [](char byte) { return byte == '\r' || byte == '\n'; });
    const qsizetype length = end - bytes.begin();
    if (m_lineBytes.size() + length > m_longestLine)
        throw AppError::invalidResponse();
    m_lineBytes.append(bytes.first(length));

    if (end == bytes.end()) {
        bytes = {};
        return std::nullopt;
    }
    m_previousWasCR = *end == '\r';
    bytes = bytes.sliced(length + 1);
    return takeRest();
}

QByteArray LineSplitter::takeRest()
{
    return std::exchange(m_lineBytes, {});
}
