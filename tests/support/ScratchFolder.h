#pragma once

#include <QDateTime>
#include <QTemporaryDir>

/// A temporary folder to lay real files out in. Names are relative to it, and missing folders are made on the way.
class ScratchFolder {
public:
    ~ScratchFolder();

    QString path(const QString &name = {}) const;

    // Each gives the absolute path of what it made.
    QString write(const QString &name, const QByteArray &content = "text") const;
    QString writeDated(const QString &name, const QDateTime &modifiedAt) const;
    /// A file of zeros that takes no room on the disk.
    QString writeSparse(const QString &name, qint64 size) const;
    QString makeLink(const QString &name, const QString &target) const;
    QString makePipe(const QString &name) const;

private:
    QString prepared(const QString &name) const;

    QTemporaryDir m_folder;
};
