// The operations of APIClient that move files.

#include "Domain/RecordingAudio.h"
#include "Networking/APIClient.h"
#include "Networking/MultipartForm.h"
#include "Networking/ServiceRequest.h"
#include "Platform/Files.h"
#include "Platform/Http/Http.h"
#include "Platform/ScratchFile.h"

namespace {

constexpr auto recordingUploadTimeout = 600s;
constexpr qint64 maximumDownloadBytes = qint64{512} * 1024 * 1024;
constexpr char recordingMimeType[] = "audio/mp4";

/// Writes the whole form to a file, from which it can be streamed, and sent again after a refresh.
std::shared_ptr<ScratchFile> stageForm(const MultipartForm &form, const FileUpload &upload, const std::stop_token &stop)
{
    const auto staged = std::make_shared<ScratchFile>();
    const QString mime = upload.mime.isEmpty() ? audioMimeType(upload.filename, upload.file) : upload.mime;
    staged->append(form.head(upload.filename, mime, upload.fields));
    qint64 total = 0;
    readInBlocks(upload.file, [&](const QByteArray &block) {
        if (stop.stop_requested())
            throw Cancelled{};
        total += block.size();
        if (upload.maximumBytes > 0 && total > upload.maximumBytes)
            throw AppError::server(HttpStatus::tooLarge, u"The file is too large."_s);
        if (upload.maximumBytes == 0 && total > maximumRecordingBytes)
            throw AppError::server(HttpStatus::tooLarge, u"Recording is too large (maximum 100 MB)."_s);
        staged->append(block);
    });
    staged->append(form.tail());
    return staged;
}

/// Takes as long as the file and the connection need, provided that it keeps moving.
HttpRequest downloadRequest(const QUrl &baseURL, const QString &path)
{
    HttpRequest request = serviceRequest(baseURL, path, "GET");
    request.maximumReplyBytes = maximumDownloadBytes;
    request.deadline.reset();
    return request;
}

} // namespace

Task<QByteArray> APIClient::bytes(QString path, std::optional<QString> ownerID)
{
    return keepingAlive(shared_from_this(), receiveBytes(path, ownerID));
}

Task<> APIClient::downloadAudio(QString path, QString destination)
{
    return keepingAlive(shared_from_this(), receiveAudio(path, destination));
}

Task<QByteArray> APIClient::sendForm(
    QString path, QByteArray data, QString filename, QString mime, std::optional<QString> ownerID)
{
    const MultipartForm form;
    const QByteArray body =
        co_await onWorker([=] { return QByteArray(form.head(filename, mime) + data + form.tail()); });
    co_return co_await send(path, "POST", body, form.contentType(), {.ownerID = ownerID});
}

Task<QByteArray> APIClient::sendFile(QString path, FileUpload upload)
{
    const MultipartForm form;
    HttpRequest request = serviceRequest(m_baseURL, path, "POST");
    request.headers["Content-Type"] = form.contentType();
    request.idleTimeout = recordingUploadTimeout;
    if (auto progress = std::exchange(upload.progress, nullptr))
        request.onProgress = [progress = std::move(progress)](double fraction) { progress({fraction}); };

    const auto staged = co_await onWorker([=](std::stop_token stop) { return stageForm(form, upload, stop); });
    request.bodyFile = staged->path();

    const AuthSession session = co_await sessionOf(std::nullopt);
    if (session.user.id != upload.ownerID)
        throw AudioImportFailure(AudioImportFailure::Kind::changedAccount);

    const QByteArray reply = co_await successfulBody(sendAs(session, request));
    if (request.onProgress)
        request.onProgress(1);
    co_return reply;
}

Task<QByteArray> APIClient::receiveBytes(QString path, std::optional<QString> ownerID)
{
    HttpRequest request = downloadRequest(m_baseURL, path);
    const AuthSession session = co_await sessionOf(ownerID);
    co_return co_await successfulBody(sendAs(session, request));
}

Task<> APIClient::receiveAudio(QString path, QString destination)
{
    HttpRequest request = downloadRequest(m_baseURL, path);
    request.headers["Accept"] = recordingMimeType;
    const AuthSession session = co_await sessionOf(std::nullopt);

    const auto download = co_await onWorker([] { return std::make_shared<ScratchFile>(); });
    request.replyFile = download->path();
    HttpReply reply = co_await sendAs(session, request);
    if (reply.head.status != HttpStatus::ok)
        throw serverError(reply.head.status, {});
    if (reply.head.mimeType != recordingMimeType)
        throw AppError::invalidResponse();
    co_await reply.readAll();

    co_await sessionOf(session.user.id); // the account may have changed meanwhile
    co_await onWorker([download, destination] { download->moveTo(destination); });
}
