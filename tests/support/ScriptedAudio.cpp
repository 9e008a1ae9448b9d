/*
 * Stands in for a live capture: run() reports the start of a recording, if there is one, and then
 * waits on m_ended, while stop() reports the finished file or deletes it.
 */
#include "support/ScriptedAudio.h"

#include "Core/TextRules.h"
#include "Platform/Files.h"

#include <QFile>

Task<> ScriptedAudio::run(Options given)
{
    options = std::move(given);
    if (options.recordAudio) {
        recordedFile = makeLiveRecordingFile();
        onRecordingStarted({recordedFile, 0, channelMode()});
    }
    co_await m_ended;
}

void ScriptedAudio::stop()
{
    // The exchange lets only the first call through, so fail() after stop() does not report or
    // delete the recording again.
    if (std::exchange(isStopped, true) || !options.recordAudio)
        return;
    if (onRecorded)
        onRecorded({recordedFile, 60, channelMode()});
    else
        QFile::remove(recordedFile);
}

QString ScriptedAudio::channelMode() const
{
    return options.online ? u"stereo_dual"_s : u"mono"_s;
}

QString makeLiveRecordingFile()
{
    const QString name = newUUID();
    const QString path = u"%1/live %2.m4a"_s.arg(liveRecordingsFolder(), name);
    writePrivateFile(path, "audio of " + name.toUtf8());
    return path;
}
