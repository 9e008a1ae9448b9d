/*
 * Wraps a local file, an uploaded document or Markdown text as one value, and derives its cache
 * key, extension and name from whichever kind it holds.
 */
#include "Services/Documents/DesktopDocumentSource.h"

#include "Core/FileNames.h"

#include <QFileInfo>

namespace {

// Hashes with 64-bit FNV-1a. The product is meant to wrap, which unsigned arithmetic allows. The
// cast to `quint8` keeps bytes from 0x80 up from being sign-extended and disturbing the upper
// bits.
quint64 fnv1a(const QByteArray &bytes)
{
    constexpr quint64 offsetBasis = 0xcbf29ce484222325;
    constexpr quint64 prime = 0x100000001b3;
    quint64 hash = offsetBasis;
    for (const char byte : bytes)
        hash = (hash ^ static_cast<quint8>(byte)) * prime;
    return hash;
}

} // namespace

DesktopDocumentSource DesktopDocumentSource::localFile(QString path)
{
    return DesktopDocumentSource(LocalFile{std::move(path)});
}

DesktopDocumentSource DesktopDocumentSource::remoteUploaded(UploadedDocument document)
{
    return DesktopDocumentSource(Payload(std::move(document)));
}

DesktopDocumentSource DesktopDocumentSource::markdown(QString title, QString content, std::optional<QString> subtitle)
{
    return DesktopDocumentSource(Markdown{std::move(title), std::move(content), std::move(subtitle)});
}

QString DesktopDocumentSource::cacheKey() const
{
    // Made from the path alone, so a change to the file's content does not change the key.
    if (const auto *file = as<LocalFile>())
        return u"local:"_s + file->path;
    if (const auto *document = as<UploadedDocument>())
        return u"remote:"_s + document->id;
    // The two other kinds have returned by now, so the pointer is not null. A new kind in
    // `Payload` needs its own branch before this line, here and in `displayName`.
    const QByteArray content = as<Markdown>()->content.toUtf8();
    // Title "CV" with text "abc" gives "md:CV:3:" and the hash; the subtitle plays no part.
    // Passing all three to one `arg` call keeps a "%2" inside the title from being replaced.
    return u"md:%1:%2:%3"_s.arg(displayName(), QString::number(content.size()), QString::number(fnv1a(content)));
}

QString DesktopDocumentSource::fileExtension() const
{
    if (const auto *file = as<LocalFile>())
        return lowerExtension(file->path);
    if (const auto *document = as<UploadedDocument>()) {
        const QString extension = lowerExtension(document->name);
        // The name goes first and the declared type fills in: a document "Scan" of type "PDF"
        // gives "pdf".
        return extension.isEmpty() ? document->type.toLower() : extension;
    }
    return u"md"_s;
}

QString DesktopDocumentSource::displayName() const
{
    // Taken from the text of the path, so the file need not exist.
    if (const auto *file = as<LocalFile>())
        return QFileInfo(file->path).fileName();
    if (const auto *document = as<UploadedDocument>())
        return document->name;
    return as<Markdown>()->title;
}
