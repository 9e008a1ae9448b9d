/*
 * Turns the kind of a failed transfer into the message shown for it, in Chinese and English, and
 * tells refused certificates from other failures. The words are chosen once, as the exception is
 * built, and go to the Failure base. The kind is kept beside them, so that a caller can branch on
 * it without reading the text.
 */
#include "Platform/Http/TransportFailure.h"

#include "Core/Phrase.h"

namespace {

Phrase description(TransportFailure::Kind kind)
{
    using enum TransportFailure::Kind;
    // Without a default label, a compiler that warns about switches can point out a new kind that
    // has no text yet.
    switch (kind) {
    case unreachable:
        return text(
            "无法连接到服务器，请检查网络后重试。", "Could not reach the server. Check your connection and try again.");
    // By default, runTransfer() throws this after 30 silent seconds, and the next kind once 2
    // minutes have passed since the request went out whole.
    case timedOut:
        return text("请求超时，请重试。", "The request timed out. Please try again.");
    case tookTooLong:
        return text("服务器的回复耗时过长，请重试。", "The server’s reply took too long to arrive. Please try again.");
    case connectionLost:
        return text("网络连接已中断，请重试。", "The network connection was lost. Please try again.");
    case untrustedCertificate:
        return text("服务器的证书并非由本机信任的机构签发，连接可能被拦截，请检查当前网络。",
            "The server’s certificate is not signed by an authority that this computer trusts. Something on your "
            "network may be intercepting the connection.");
    case expiredCertificate:
        return text("服务器的证书已过期或尚未生效，请检查本机的日期和时间。",
            "The server’s certificate has expired or is not valid yet. Check this computer’s date and time.");
    case certificateForAnotherHost:
        return text("服务器的证书属于另一个地址，连接可能被转到了别处，请检查当前网络。",
            "The server’s certificate is for another address. The connection may have been sent elsewhere; check "
            "your network.");
    case insecureConnection:
        return text("无法与服务器建立安全连接。", "A secure connection to the server could not be made.");
    case replyTooLarge:
        return text("服务器返回的内容过大。", "The server’s response is too large.");
    case malformedRequest:
        return text("请求包含无效内容，未能发送。", "The request is not valid and was not sent.");
    case unreadableFile:
        return text("无法读取要上传的文件。", "The file to upload could not be read.");
    case unwritableFile:
        return text(
            "无法保存下载内容，请检查磁盘空间。", "The download could not be saved. Check the free disk space.");
    }
    // Every enumerator returns above. Getting here is undefined behaviour in a release build, so a
    // new kind needs its case first.
    Q_UNREACHABLE();
}

} // namespace

// The base is built before m_kind, so the description must come from the parameter, not the
// member.
TransportFailure::TransportFailure(Kind kind) : Failure(description(kind)), m_kind(kind) {}

bool TransportFailure::isCertificateFault() const
{
    using enum Kind;
    // A failed secure connection does not count: insecureConnection gives false,
    // expiredCertificate true.
    return m_kind == untrustedCertificate || m_kind == expiredCertificate || m_kind == certificateForAnotherHost;
}
