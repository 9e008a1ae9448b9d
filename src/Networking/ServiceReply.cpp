#include "Networking/ServiceReply.h"

#include "Core/Phrase.h"
#include "Platform/Http/Http.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(replies, "quorvanta.replies", QtWarningMsg)

constexpr qsizetype maximumRefusalBytes = 65'536;

} // namespace

UndecodableReply::UndecodableReply(const json::DecodingError &cause)
    : DecodingError(text(
          "无法读取服务器返回的数据，请稍后重试。", "The server’s response could not be read. Please try again later."))
{
    qCDebug(replies).noquote() << cause.message();
}

AppError serverError(int status, QByteArrayView body)
{
    const std::optional<QString> detail = json::tryDecode<JSONValue>(body).value_or(nullptr)["detail"].string();
    return AppError::server(status, detail.value_or(u"Request failed (HTTP %1)."_s.arg(status)));
}

Task<> requireSuccess(HttpReply *reply)
{
    if (!reply->head.isSuccess())
        throw serverError(reply->head.status, co_await reply->readUpTo(maximumRefusalBytes));
}

Task<QByteArray> successfulBody(Task<HttpReply> exchange)
{
    HttpReply reply = co_await exchange;
    co_await requireSuccess(&reply);
    co_return co_await reply.readAll();
}
