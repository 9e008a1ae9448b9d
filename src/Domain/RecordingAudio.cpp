/*
 * Gives import failures their message in two languages, and folder recordings an id and a name
 * derived from the path alone.
 */
#include "Domain/RecordingAudio.h"

#include "Core/Phrase.h"

#include <QFileInfo>
#include <QUrl>

namespace {

Phrase explanation(AudioImportFailure::Kind kind)
{
    using enum AudioImportFailure::Kind;
    // A new kind needs its own case, since running past the switch is undefined behaviour.
    switch (kind) {
    case unsupportedFormat:
        return text("不支持这种音频格式。请选择 M4A、MP3、AAC、WAV、AMR、OGG、AIFF 或 WebM 文件。",
            "This audio format is not supported. Choose an M4A, MP3, AAC, WAV, AMR, OGG, AIFF or WebM file.");
    case invalidFile:
        return text("无法导入此项：它是空文件、不是普通文件，或在导入时被修改了。",
            "This item cannot be imported: it is empty, is not an ordinary file, or changed while it was read.");
    case tooLarge:
        return text("音频文件过大（最大 100 MB）。", "The audio file is too large (maximum 100 MB).");
    case changedAccount:
        return text("这段录音属于另一个账号。请登录该账号后再上传。",
            "This recording belongs to another account. Sign in to that account to upload it.");
    }
    Q_UNREACHABLE();
}

} // namespace

QString FolderRecordingAudio::id() const
{
    return QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
}

QString FolderRecordingAudio::filename() const
{
    return QFileInfo(file).fileName();
}

// The base is built before m_kind, so the message must come from the parameter.
AudioImportFailure::AudioImportFailure(Kind kind) : Failure(explanation(kind)), m_kind(kind) {}
