#include "Networking/ServiceRequest.h"

#include "Core/TextRules.h"
#include "Domain/AppError.h"

#include <algorithm>

namespace {

constexpr auto quickTimeout = 30s;
constexpr auto generationTimeout = 300s;
// However steadily a reply trickles in, it ends in the end.
constexpr auto quickDeadline = 2min;
constexpr auto generationDeadline = 10min;

bool hasDotSegment(const QByteArray &target)
{
    const QByteArray path = target.split('?').first();
    return std::ranges::any_of(path.split('/'), [](const QByteArray &segment) {
        const QByteArray decoded = QByteArray::fromPercentEncoding(segment);
        return decoded == "." || decoded == "..";
    });
}

QByteArray checkedTarget(const QString &path)
{
    // Escapes only what cannot stand in a request line at all. Existing escapes stay exactly as they are.
    const QByteArray target = percentEncoded(path, "%/?:@!$&'()*+,;=-._~").toLatin1();
    if (!target.startsWith("/api/") || target.contains("..") || hasDotSegment(target))
        throw AppError::invalidURL();
    return target;
}

} // namespace

HttpRequest serviceRequest(const QUrl &baseURL, const QString &path, const QByteArray &method, QByteArray body)
{
    if (baseURL.host().isEmpty())
        throw AppError::invalidURL();
    const bool quick = method == "GET" || method == "DELETE" || path.startsWith(u"/api/auth/");
    return {
        .method = method,
        .origin = baseURL,
        .target = checkedTarget(path),
        .headers = {{"Content-Type", "application/json"}},
        .body = std::move(body),
        .idleTimeout = quick ? quickTimeout : generationTimeout,
        .deadline = quick ? quickDeadline : generationDeadline,
    };
}

void setBearerToken(HttpRequest &request, const QString &token)
{
    request.headers["Authorization"] = "Bearer " + token.toUtf8();
}
