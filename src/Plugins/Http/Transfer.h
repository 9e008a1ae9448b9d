#pragma once

#include "Platform/Http/HttpEngine.h"

#include <QFile>
#include <curl/curl.h>
#include <mutex>
#include <optional>

/// One exchange as libcurl runs it on the transfer thread, and the mailbox in which the main thread finds its news.
class Transfer {
public:
    /// `announce` is called on the transfer thread when there are news, and not again until they were taken.
    Transfer(HttpRequest request, QString authorityFile, std::function<void()> announce);
    ~Transfer();

    /// For the main thread. Empty when not a byte has moved.
    std::optional<TransferNews> takeNews();

    // For the transfer thread.

    /// The handle to run, or null when the transfer has failed already.
    CURL *prepare();
    CURL *handle() const { return m_handle; }
    void finish(CURLcode result);
    /// Closes the handle and the files.
    void release();

private:
    template <typename Value> void set(CURLoption option, Value value);
    void setConnection();
    bool setHeaders();
    bool setBody();
    bool openReplyFile();

    void receiveHeader(QByteArrayView line);
    bool receiveBody(QByteArrayView bytes);
    /// False when the request has gone out once already.
    bool startSending();
    std::size_t readBodyFile(char *buffer, std::size_t capacity);
    void noteSent(qint64 sent, qint64 total);

    QByteArray url() const;
    /// Remembers why the transfer is being broken off, which libcurl's own code would not say. Always false.
    bool refuse(TransportFailure::Kind reason);
    void report(const std::function<void(TransferNews &)> &change);

    const HttpRequest m_request;
    const QString m_authorityFile;
    const std::function<void()> m_announce;

    CURL *m_handle = nullptr;
    curl_slist *m_headers = nullptr;
    std::optional<QFile> m_bodyFile, m_replyFile;
    std::optional<HttpHead> m_head;
    std::optional<TransportFailure::Kind> m_refusal;
    qint64 m_sent = 0, m_received = 0;
    bool m_started = false;

    std::mutex m_newsMutex;
    std::optional<TransferNews> m_news;
};
