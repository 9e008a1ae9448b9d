#pragma once

#include "Core/Stream.h"
#include "Core/TaskAdapters.h"
#include "Core/Worker.h"
#include "Domain/StreamEvent.h"
#include "Networking/ServiceReply.h"
#include "Networking/SessionTokens.h"
#include "Networking/UploadProgress.h"

struct HttpRequest;

/// On whose behalf a request is made.
struct RequestOptions {
    /// Only sign-in requests go without the bearer token.
    bool authenticated = true;
    /// When set, the request is refused unless this user is still the one signed in.
    std::optional<QString> ownerID;
};

/// A file on disk, a recording unless said otherwise, with the text fields that go before it in the form.
struct FileUpload {
    QString file, filename, ownerID;
    QMap<QString, QString> fields;
    /// Called on the main thread as the file goes out.
    std::function<void(UploadProgress)> progress{};
    /// Of the file's part; empty for the audio type that its name gives.
    QString mime{};
    /// The most that the service takes; 0 for a recording's limit.
    qint64 maximumBytes = 0;
};

/// The one client of the service. It adds the bearer token, refreshes it once when it is rejected, and codes records
/// with snake_case keys. A request that is rejected again with the fresh token ends the session.
///
/// A `path` begins with "/api/" and is already percent-encoded, query and all. Operations fail with AppError,
/// TransportFailure or UndecodableReply. Each keeps the client alive, which must be owned by a `std::shared_ptr`.
class APIClient : public std::enable_shared_from_this<APIClient> {
public:
    /// The message of a stream's "error" event that says nothing more.
    static constexpr QLatin1StringView unexplainedStreamFailure{"Stream failed"};

    APIClient(QUrl baseURL, std::shared_ptr<CredentialVault> vault);

    const QUrl &baseURL() const { return m_baseURL; }
    const std::shared_ptr<CredentialVault> &vault() const { return m_vault; }

    /// An empty reply reads as JSON null, which a JSONValue takes and a record does not.
    template <class Reply = JSONValue>
    Task<Reply> request(QString path, QByteArray method = "GET", RequestOptions options = {})
    {
        return decoding<Reply>(sendJSON(path, method, {}, options));
    }

    /// `body` is a record, a JSONValue or a map, and is encoded before this returns.
    template <class Reply = JSONValue, class Body>
    Task<Reply> request(QString path, QByteArray method, const Body &body, RequestOptions options = {})
    {
        return decoding<Reply>(sendJSON(path, method, json::encode(body), options));
    }

    /// The body of a GET, as it is.
    Task<QByteArray> bytes(QString path, std::optional<QString> ownerID = {});

    /// Posts `body` at once and gives the events of the answer, up to and including "done". An "error" event, or an end
    /// without "done", fails the stream. Dropping the stream closes the connection.
    template <class Body> Stream<StreamEvent> stream(QString path, const Body &body)
    {
        return openStream(path, [encoded = json::encode(body)] { return encoded; });
    }

    /// The same for a body so large that encoding it would hold up the main thread: a copy of it is encoded on a
    /// worker once the stream is read.
    template <class Body> Stream<StreamEvent> streamLarge(QString path, Body body)
    {
        return openStream(path, [body = std::move(body)] { return json::encode(body); }, true);
    }

    /// Posts a form with one file.
    template <class Reply>
    Task<Reply> upload(
        QString path, QByteArray data, QString filename, QString mime, std::optional<QString> ownerID = {})
    {
        return decoding<Reply>(sendForm(path, data, filename, mime, ownerID));
    }

    /// Posts `data` as the whole body.
    template <class Reply> Task<Reply> uploadBytes(QString path, QByteArray data, QString ownerID)
    {
        return decoding<Reply>(send(path, "POST", data, "application/octet-stream", {.ownerID = ownerID}));
    }

    /// Posts a form with a file, which is never held in memory whole.
    template <class Reply> Task<Reply> uploadFile(QString path, FileUpload upload)
    {
        return decoding<Reply>(sendFile(path, std::move(upload)));
    }

    /// Puts a recording's audio at `destination`, which must not exist yet. A failure leaves no file anywhere.
    Task<> downloadAudio(QString path, QString destination);

    /// Ends the session here at once, also offline. Its refresh token is revoked in the background.
    Task<> signOut();
    void retryRevocations();

private:
    template <class Reply> Task<Reply> decoding(Task<QByteArray> body)
    {
        return keepingAlive(shared_from_this(), decode<Reply>(std::move(body)));
    }

    template <class Reply> static Task<Reply> decode(Task<QByteArray> body)
    {
        constexpr qsizetype decodedWithinAFrame = 64 * 1024;
        const QByteArray bytes = co_await body;
        if (bytes.size() <= decodedWithinAFrame)
            co_return decodeReply<Reply>(bytes);
        co_return co_await onWorker([bytes] { return decodeReply<Reply>(bytes); });
    }

    Task<QByteArray> sendJSON(QString path, QByteArray method, QByteArray body, RequestOptions options);
    Task<QByteArray> sendForm(
        QString path, QByteArray data, QString filename, QString mime, std::optional<QString> ownerID);
    Task<QByteArray> send(
        QString path, QByteArray method, QByteArray body, QByteArray contentType, RequestOptions options);
    Task<QByteArray> receiveBytes(QString path, std::optional<QString> ownerID);
    Task<QByteArray> sendFile(QString path, FileUpload upload);
    Task<> receiveAudio(QString path, QString destination);
    /// `encode` gives the body, on a worker if `aside`.
    Stream<StreamEvent> openStream(QString path, std::function<QByteArray()> encode, bool aside = false);

    /// The signed-in session, which must be the owner's if there is one.
    Task<AuthSession> sessionOf(std::optional<QString> ownerID);
    /// Sends with the session's token and, if that is rejected, once more with a fresh one. When that is rejected too,
    /// the session is over.
    Task<HttpReply> sendAs(AuthSession session, HttpRequest request);

    const QUrl m_baseURL;
    const std::shared_ptr<CredentialVault> m_vault;
    SessionTokens m_tokens;
};
