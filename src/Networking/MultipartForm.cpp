#include "Networking/MultipartForm.h"

#include "Core/TextRules.h"

#include <QFileInfo>

namespace {

QString safeFilename(QString filename)
{
    return filename.replace('"', '_').remove('\r').remove('\n');
}

} // namespace

MultipartForm::MultipartForm() : m_boundary("Quorvanta-" + newUUID().toUtf8()) {}

QByteArray MultipartForm::contentType() const
{
    return "multipart/form-data; boundary=" + m_boundary;
}

QByteArray MultipartForm::head(
    const QString &filename, const QString &mimeType, const QMap<QString, QString> &fields) const
{
    QByteArray head;
    for (const auto [name, value] : fields.asKeyValueRange())
        head += partStart(name) + "\r\n\r\n" + value.toUtf8() + "\r\n";
    head += partStart("file") + "; filename=\"" + safeFilename(filename).toUtf8() + "\"\r\n";
    head += "Content-Type: " + mimeType.toUtf8() + "\r\n\r\n";
    return head;
}

QByteArray MultipartForm::tail() const
{
    return "\r\n--" + m_boundary + "--\r\n";
}

QByteArray MultipartForm::partStart(const QString &name) const
{
    return "--" + m_boundary + "\r\nContent-Disposition: form-data; name=\"" + name.toUtf8() + '"';
}

QString audioMimeType(const QString &filename, const QString &fallbackPath)
{
    static const QMap<QString, QString> types{
        {"mp3", "audio/mpeg"},
        {"wav", "audio/wav"},
        {"aac", "audio/aac"},
        {"ogg", "audio/ogg"},
        {"amr", "audio/amr"},
        {"aiff", "audio/aiff"},
        {"aif", "audio/aiff"},
        {"webm", "audio/webm"},
    };
    const QString named = QFileInfo(safeFilename(filename)).suffix();
    const QString extension = named.isEmpty() ? QFileInfo(fallbackPath).suffix() : named;
    return types.value(extension.toLower(), "audio/mp4");
}
