#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

/// Everything that describes one HTTPS exchange.
struct HttpRequest {
    QByteArray method = "GET";
    /// Only its scheme, host and port count.
    QUrl origin;
    /// Path and query, already percent-encoded. They go out byte for byte.
    QByteArray target = "/";
    QMap<QByteArray, QByteArray> headers;

    QByteArray body;
    /// When set, the body is streamed from this file instead.
    QString bodyFile;
    /// Told on the main thread which fraction of the body has been sent, starting with 0.
    std::function<void(double)> onProgress;

    /// When set, the body of a successful reply is written to this existing file and not kept in memory.
    QString replyFile;
    qint64 maximumReplyBytes = qint64{64} * 1024 * 1024;

    /// How long nothing at all may be sent or received.
    std::chrono::seconds idleTimeout{30};
    /// How long the reply may take in all, however steadily it trickles in. It is counted from the moment the request
    /// has gone out whole, so that a slow upload does not eat into it. None for a stream or a download, whose replies
    /// last as long as they have something to say.
    std::optional<std::chrono::seconds> deadline = std::chrono::minutes{2};
};

/// What the head of a reply says.
struct HttpHead {
    int status = 0;
    /// In lower case and without parameters; empty when the reply names none.
    QByteArray mimeType;
    /// The "Location" header as it came.
    QByteArray location;
    /// Its path and query, if it stays on the request's scheme, host and port.
    QByteArray redirectTarget;

    bool isSuccess() const { return status >= 200 && status <= 299; }
};
