#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

/// The framing of a form with text fields and one file: the body is `head`, the file's bytes, then `tail`.
class MultipartForm {
public:
    MultipartForm();

    QByteArray contentType() const;
    QByteArray head(const QString &filename, const QString &mimeType, const QMap<QString, QString> &fields = {}) const;
    QByteArray tail() const;

private:
    QByteArray partStart(const QString &name) const;

    QByteArray m_boundary;
};

/// The type of an audio file, by the extension of the name that it is sent under, or else of its path.
QString audioMimeType(const QString &filename, const QString &fallbackPath);
