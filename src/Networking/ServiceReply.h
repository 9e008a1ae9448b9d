#pragma once

#include "Core/Json.h"
#include "Core/Task.h"
#include "Domain/AppError.h"

struct HttpReply;

namespace HttpStatus {
constexpr int ok = 200, unauthorized = 401, conflict = 409, tooLarge = 413;
}

/// A reply that is not what its endpoint promises. The message is for the user. Developers learn which key was at
/// fault from QT_LOGGING_RULES=quorvanta.replies.debug=true.
class UndecodableReply : public json::DecodingError {
public:
    explicit UndecodableReply(const json::DecodingError &cause);
};

template <class Reply> Reply decodeReply(QByteArrayView body)
{
    try {
        return json::decode<Reply>(body);
    } catch (const json::DecodingError &error) {
        throw UndecodableReply(error);
    }
}

/// The failure for a refused request: the service's own "detail" text where the body has one.
AppError serverError(int status, QByteArrayView body);

/// Throws the `serverError` of a reply whose status is not 2xx.
Task<> requireSuccess(HttpReply *reply);

/// The whole body of a successful reply.
Task<QByteArray> successfulBody(Task<HttpReply> exchange);
