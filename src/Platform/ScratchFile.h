#pragma once

#include <QFile>

#include <memory>

/// A new file in the private temporary folder, for the user's eyes only, that is removed with this object. Its
/// operations block, so await them on a worker; each throws a Failure fit to show.
class ScratchFile {
public:
    ScratchFile();
    ~ScratchFile();
    Q_DISABLE_COPY_MOVE(ScratchFile)

    const QString &path() const { return m_path; }

    void append(const QByteArray &bytes);
    /// Makes the file permanent. Fails rather than replace anything.
    void moveTo(const QString &destination);

private:
    const QString m_path;
    std::shared_ptr<QFile> m_file;
};
