#pragma once

#include <QBuffer>
#include <QFile>
#include <QPdfDocument>

/// A PDF file as both helpers hand it to the engine. The engine asks for a file in pieces of a few hundred bytes, and
/// through a file each piece costs a seek, a read and a look at the file's size: some seven thousand calls into the
/// system to open a document of 500 pages. A file that is not large is read whole instead, and served from memory.
class PdfSource {
public:
    /// Larger files are read as the engine asks for them, so that they do not take the helper's memory.
    static constexpr qint64 mostBytesRead = 32 << 20;

    explicit PdfSource(const QString &path)
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.size() <= mostBytesRead) {
            m_bytes = file.readAll();
            m_isRead = file.error() == QFileDevice::NoError && m_bytes.size() == file.size();
        }
        if (!m_isRead)
            m_bytes.clear();
        m_buffer.setBuffer(&m_bytes);
    }
    Q_DISABLE_COPY_MOVE(PdfSource)

    /// The whole file, or empty when it is read as the engine asks.
    const QByteArray &bytes() const { return m_bytes; }

    /// Opens `document` on the file, which must stay open as long as this does.
    QPdfDocument::Error load(QPdfDocument &document, const QString &path)
    {
        if (!m_isRead || !m_buffer.open(QIODevice::ReadOnly))
            return document.load(path);
        document.load(&m_buffer);
        return document.error();
    }

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
    bool m_isRead = false;
};
