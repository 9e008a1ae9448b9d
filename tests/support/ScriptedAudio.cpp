#include "support/ScriptedAudio.h"

#include "Core/TextRules.h"
#include "Platform/Files.h"

#include <QFile>

Task<> ScriptedAudio::run(Options given)
{
    options = std::move(given);
    co_await m_ended;
}

void ScriptedAudio::stop()
{
    if (std::exchange(isStopped, true) || !options.recordAudio)
        return;
    recordedFile = makeLiveRecordingFile();
    if (onRecorded)
        onRecorded({recordedFile, 60, options.online ? u"stereo_dual"_s : u"mono"_s});
    else
        QFile::remove(recordedFile);
}

QString makeLiveRecordingFile()
{
    const QString name = newUUID();
    const QString path = u"%1/live %2.m4a"_s.arg(liveRecordingsFolder(), name);
    writePrivateFile(path, "audio of " + name.toUtf8());
    return path;
}
