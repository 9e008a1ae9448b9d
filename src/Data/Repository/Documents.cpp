/*
 * Stores resumes and uploaded documents, and has the service extract the text of Word resumes.
 * Small uploads and ordinary requests go through the endpoint builder. Where raw bytes or a file
 * on disk are involved, the builder only supplies the path and the client is called directly.
 */
#include "Data/QuorvantaRepository.h"

#include "Data/Endpoint.h"
#include "Domain/Resume.h"
#include "Domain/UploadedDocument.h"

namespace {

struct ExtractedResume {
    QString text;
};
BOOST_DESCRIBE_STRUCT(ExtractedResume, (), (text))

} // namespace

Task<QList<Resume>> QuorvantaRepository::resumes() const
{
    return endpoint("/api/resumes").get<QList<Resume>>();
}

Task<Resume> QuorvantaRepository::resume(const QString &id) const
{
    return endpoint("/api/resumes").item(id).get<Resume>();
}

Task<Resume> QuorvantaRepository::saveResume(
    const ContentInput &input, const OptionalText &id, const OptionalText &ownerID) const
{
    return endpoint("/api/resumes").owner(ownerID).save<Resume>(input, id);
}

Task<> QuorvantaRepository::deleteResume(const QString &id) const
{
    return endpoint("/api/resumes").item(id).remove();
}

Task<QString> QuorvantaRepository::extractWordResume(const QByteArray &docx, const QString &ownerID) const
{
    // The client takes a finished path, so the query has to be part of it. The format is fixed as
    // docx, which means the caller must not pass another kind of document.
    const QString path = endpoint("/api/role-evidence/resume-text").query(Query().with("format", "docx")).path();
    return fieldOf(m_client->uploadBytes<ExtractedResume>(path, docx, ownerID), &ExtractedResume::text);
}

Task<QList<UploadedDocument>> QuorvantaRepository::documents(const OptionalText &ownerID) const
{
    return endpoint("/api/documents").owner(ownerID).get<QList<UploadedDocument>>();
}

Task<UploadedDocument> QuorvantaRepository::uploadDocument(
    const QByteArray &data, const QString &name, const QString &mime, const OptionalText &ownerID) const
{
    return endpoint("/api/documents/upload").owner(ownerID).upload<UploadedDocument>(data, name, mime);
}

Task<UploadedDocument> QuorvantaRepository::uploadDocumentFile(
    const QString &path, const QString &name, const QString &mime, const QString &ownerID, qint64 maximumBytes) const
{
    // Hands over the file's path instead of its contents, together with the size limit, so the
    // caller needn't load the document first. uploadDocument() above takes the bytes in memory.
    return m_client->uploadFile<UploadedDocument>(endpoint("/api/documents/upload").path(),
        {.file = path, .filename = name, .ownerID = ownerID, .mime = mime, .maximumBytes = maximumBytes});
}

Task<QByteArray> QuorvantaRepository::downloadDocument(const QString &id, const OptionalText &ownerID) const
{
    // The content comes back as raw bytes and isn't decoded into a type, unlike the other replies
    // here.
    return m_client->bytes(endpoint("/api/documents").item(id).at("content").path(), ownerID);
}

Task<> QuorvantaRepository::deleteDocument(const QString &id) const
{
    return endpoint("/api/documents").item(id).remove();
}
