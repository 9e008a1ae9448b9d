#pragma once

#include "Core/Failure.h"

#include <QDateTime>
#include <QString>

/// The largest recording that the service accepts.
inline constexpr qint64 maximumRecordingBytes = qint64{100} * 1024 * 1024;

/// An audio file that was checked and copied to a staging folder, ready to upload.
struct PreparedRecordingAudio {
    QString id;   ///< The UUID that names the staging folder.
    QString file; ///< The path of the copy.
    QString filename;
    qint64 size = 0;
    QDateTime date;

    bool operator==(const PreparedRecordingAudio &) const = default;
};

/// An audio file found in a folder that the user authorised.
struct FolderRecordingAudio {
    QString file;
    qint64 size = 0;
    QDateTime modified;

    QString id() const;
    QString filename() const;

    bool operator==(const FolderRecordingAudio &) const = default;
};

/// Why an audio file cannot be imported or uploaded.
class AudioImportFailure : public Failure {
public:
    enum class Kind { unsupportedFormat, invalidFile, tooLarge, changedAccount };

    explicit AudioImportFailure(Kind kind);

    Kind kind() const { return m_kind; }
    bool operator==(const AudioImportFailure &other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
};
