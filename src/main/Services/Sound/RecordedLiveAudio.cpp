/*
 * Provides the recordings folder inside the data folder and judges by size whether a file holds
 * audio.
 */
#include "Services/Sound/RecordedLiveAudio.h"

#include "Core/Literals.h"
#include "Platform/Folders.h"

#include <QFileInfo>

QString liveRecordingsFolder()
{
    return makePrivateFolder(dataFolder() + u"/LiveRecordings"_s);
}

bool holdsAudio(const QString &fileURL)
{
    constexpr qint64 sizeOfAnEmptyFile = 1024;
    // A missing file has size 0 and counts as empty.
    return QFileInfo(fileURL).size() > sizeOfAnEmptyFile;
}
