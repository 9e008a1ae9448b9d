#include "Data/RecordingAudioFiles.h"

#include "Platform/Files.h"
#include "support/Testing.h"

#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <sys/stat.h>

namespace {

using enum AudioImportFailure::Kind;

class AudioFiles : public testing::Test {
protected:
    QString write(const QString &name, qint64 size = 5, qint64 modifiedSecond = 0) const
    {
        QDir().mkpath(QFileInfo(home.filePath(name)).path());
        QFile file(home.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        file.write("sound");
        file.resize(size);
        file.setFileTime(QDateTime::fromSecsSinceEpoch(modifiedSecond), QFile::FileModificationTime);
        return file.fileName();
    }

    QString link(const QString &name, const QString &target) const
    {
        EXPECT_TRUE(QFile::link(target, home.filePath(name)));
        return home.filePath(name);
    }

    std::optional<AudioImportFailure::Kind> refusalOf(const QString &file)
    {
        try {
            await(files.prepare(file));
            return std::nullopt;
        } catch (const AudioImportFailure &failure) {
            return failure.kind();
        }
    }

    /// Disk work is done in order, so all that was asked for before a listing is over when the listing is.
    void finishDiskWork() { await(files.recordings(QFile::encodeName(home.path()))); }

    QStringList staged() const { return QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

    static mode_t modeOf(const QString &path)
    {
        struct stat status = {};
        stat(QFile::encodeName(path), &status);
        return status.st_mode & ALLPERMS;
    }

    const QTemporaryDir home;
    const QString root = home.filePath("staging");
    RecordingAudioFiles files{root, home.filePath("Inbox")};
};

TEST_F(AudioFiles, EachImportGetsAPrivateCopyOfItsOwn)
{
    const QString source = write("面试 3.M4A");
    const PreparedRecordingAudio first = await(files.prepare(source));
    const PreparedRecordingAudio second = await(files.prepare(source));
    EXPECT_EQ(first.file, root + '/' + first.id + "/面试 3.M4A");
    EXPECT_EQ(first.filename, "面试 3.M4A");
    EXPECT_EQ(first.size, 5);
    EXPECT_EQ(modeOf(first.file), 0600u);
    EXPECT_EQ(modeOf(root + '/' + first.id), 0700u);

    files.remove(first);
    finishDiskWork();
    EXPECT_EQ(staged(), QStringList{second.id});
    EXPECT_EQ(readFile(second.file), "sound");
}

TEST_F(AudioFiles, RefusesWhatCannotBeUploaded)
{
    write("folder.mp3/inside.mp3");
    ASSERT_EQ(mkfifo(QFile::encodeName(home.filePath("pipe.wav")), 0600), 0);

    EXPECT_EQ(refusalOf(write("notes.txt")), unsupportedFormat);
    EXPECT_EQ(refusalOf(write("mp3")), unsupportedFormat);
    EXPECT_EQ(refusalOf("https://example.com/a.mp3"), unsupportedFormat);
    EXPECT_EQ(refusalOf(write("empty.mp3", 0)), invalidFile);
    EXPECT_EQ(refusalOf(link("link.mp3", write("real.mp3"))), invalidFile);
    EXPECT_EQ(refusalOf(home.filePath("folder.mp3")), invalidFile);
    EXPECT_EQ(refusalOf(home.filePath("pipe.wav")), invalidFile);
    EXPECT_EQ(refusalOf(write("large.wav", maximumRecordingBytes + 1)), tooLarge);
    EXPECT_THROW(await(files.prepare(home.filePath("missing.mp3"))), Failure);
    EXPECT_EQ(staged(), QStringList());

    EXPECT_EQ(refusalOf(write("largest.wav", maximumRecordingBytes)), std::nullopt);
}

TEST_F(AudioFiles, ACancelledImportLeavesNothingBehind)
{
    Running staging(files.prepare(write("talk.wav")));
    // The main loop does not run meanwhile, so the copy cannot have been handed over.
    while (staged().isEmpty())
        QThread::yieldCurrentThread();
    staging.cancel();
    finishDiskWork();
    EXPECT_EQ(staged(), QStringList());
}

TEST_F(AudioFiles, DeletesNothingButItsOwnCopies)
{
    const PreparedRecordingAudio audio = await(files.prepare(write("music/talk.wav")));
    files.remove({audio.id, home.filePath("music/talk.wav"), {}, 0, {}});
    files.remove({"../music", root + "/../music/talk.wav", {}, 0, {}});
    finishDiskWork();
    EXPECT_TRUE(QFile::exists(audio.file));

    const QString received = write("Inbox/talk.wav");
    for (const QString &file : {home.filePath("music/talk.wav"), write("Inbox/notes.txt"), write("Inbox/old/talk.wav"),
             link("Inbox/link.wav", received)}) {
        files.releaseReceivedInboxCopy(file);
        finishDiskWork();
        EXPECT_TRUE(QFile::exists(file)) << qPrintable(file);
    }
    files.releaseReceivedInboxCopy(received);
    finishDiskWork();
    EXPECT_FALSE(QFile::exists(received));
}

TEST_F(AudioFiles, ListsAFoldersAudioNewestFirstThenByName)
{
    for (const char *name : {"Take 10.mp3", "take 2.WAV", ".hidden.mp3", "notes.txt", "deeper.mp3/a.mp3"})
        write(QString("Calls/") + name);
    link("Calls/link.mp3", write("Calls/zoo.ogg", 7, 100));

    const auto folder = await(files.recordings(RecordingAudioFiles::bookmarkFolder(home.filePath("Calls"))));
    QStringList names;
    for (const FolderRecordingAudio &audio : folder.files)
        names.append(audio.filename());
    EXPECT_EQ(folder.name, "Calls");
    ASSERT_EQ(names, (QStringList{"zoo.ogg", "take 2.WAV", "Take 10.mp3"}));
    EXPECT_EQ(folder.files.first().size, 7);

    EXPECT_THROW(RecordingAudioFiles::bookmarkFolder(folder.files.first().file), AudioImportFailure);
    EXPECT_THROW(await(files.recordings(QFile::encodeName(home.filePath("Gone")))), Failure);
}

} // namespace
