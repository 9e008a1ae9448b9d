/*
 * Makes a sound file with an external tool, plays it into a named sink from a child process, and
 * steers the sound server through pactl.
 */
#include "support/TestSound.h"

#include "Core/Literals.h"
#include "support/Testing.h"

PlayingSound::PlayingSound(const QString &sink, Tone tone)
{
    const QString file = m_folder.filePath(u"tone.wav"_s);
    const QString recipe = u"synth %1 sine %2 vol 0.125"_s.arg(tone.seconds).arg(tone.hertz);
    // outputOf() returns once sox has ended, so the player never opens a half-written file.
    outputOf(u"sox"_s, u"-D -r 48000 -n -c 2 -b 16"_s.split(u' ') << file << recipe.split(u' '));
    m_player.start(u"paplay"_s, {u"--device"_s, sink, file});
}

PlayingSound::PlayingSound(const QString &sink, const Speech &speech)
{
    const QString file = m_folder.filePath(u"speech.wav"_s);
    outputOf(u"espeak-ng"_s, {u"-v"_s, speech.voice, u"-w"_s, file, speech.words});
    m_player.start(u"paplay"_s, {u"--device"_s, sink, file});
}

PlayingSound::~PlayingSound()
{
    // The player has to be gone before m_folder is destroyed, since it reads its file from there.
    m_player.kill();
    m_player.waitForFinished();
}

QString pactl(const QString &arguments)
{
    return QString::fromUtf8(outputOf(u"pactl"_s, QProcess::splitCommand(arguments))).trimmed();
}

void plugInSoundDevice(const QString &name)
{
    pactl(u"load-module module-null-sink sink_name=%1 rate=48000 norewinds=1"_s.arg(name));
    // This source listens to the monitor of the sink loaded above, so the sink has to come first.
    pactl(u"load-module module-remap-source master=%1.monitor source_name=%1-microphone"_s.arg(name));
}

void stopSoundServer()
{
    // Its status says nothing: the server may be gone before it has answered.
    QProcess::execute(u"pactl"_s, {u"exit"_s});
}
