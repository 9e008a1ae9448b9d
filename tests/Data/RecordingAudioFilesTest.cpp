/*
 * Exercises the staging of audio files for upload on a real scratch folder. An import copies the
 * source into a folder of its own below the staging root, and remove and releaseReceivedInboxCopy
 * delete files again under strict conditions. Neither deletion is awaited, so tests call
 * finishDiskWork before they look at the disk. The last test covers the listing of a chosen
 * folder.
 */
#include "Data/RecordingAudioFiles.h"

#include "Platform/Files.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"

#include <QDir>
#include <QThread>

#include <sys/stat.h>

namespace {

using enum AudioImportFailure::Kind;

class AudioFiles : public testing::Test {
protected:
    // No value means that the file was accepted, and its staged copy then stays behind. Exceptions
    // other than AudioImportFailure pass through and fail the test.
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

    // The mask drops the file type bits. If stat fails, the zeroed structure yields 0, which
    // matches none of the expected modes.
    static mode_t modeOf(const QString &path)
    {
        struct stat status = {};
        stat(QFile::encodeName(path), &status);
        return status.st_mode & ALLPERMS;
    }

    // The order matters: root is built from home, and files from both. Destruction runs in
    // reverse, so files is gone before the scratch folder is.
    const ScratchFolder home;
    const QString root = home.path("staging");
    RecordingAudioFiles files{root, home.path("Inbox")};
};

TEST_F(AudioFiles, EachImportGetsAPrivateCopyOfItsOwn)
{
    const QString source = home.write("面试 3.M4A", "sound");
    const PreparedRecordingAudio first = await(files.prepare(source));
    const PreparedRecordingAudio second = await(files.prepare(source));
    EXPECT_EQ(first.file, root + '/' + first.id + "/面试 3.M4A");
    EXPECT_EQ(first.filename, "面试 3.M4A");
    EXPECT_EQ(first.size, 5);
    EXPECT_EQ(modeOf(first.file), 0600u);
    EXPECT_EQ(modeOf(root + '/' + first.id), 0700u);

    // Removing one import takes its whole id folder, while the second copy of the same source
    // stays readable.
    files.remove(first);
    finishDiskWork();
    EXPECT_EQ(staged(), QStringList{second.id});
    EXPECT_EQ(readFile(second.file), "sound");
}

TEST_F(AudioFiles, RefusesWhatCannotBeUploaded)
{
    // Creates a directory whose own name ends like an audio file, for the check on folder.mp3
    // below.
    home.write("folder.mp3/inside.mp3");

    EXPECT_EQ(refusalOf(home.write("notes.txt")), unsupportedFormat);
    EXPECT_EQ(refusalOf(home.write("mp3")), unsupportedFormat);
    EXPECT_EQ(refusalOf("https://example.com/a.mp3"), unsupportedFormat);
    EXPECT_EQ(refusalOf(home.writeSparse("empty.mp3", 0)), invalidFile);
    EXPECT_EQ(refusalOf(home.makeLink("link.mp3", home.write("real.mp3"))), invalidFile);
    EXPECT_EQ(refusalOf(home.path("folder.mp3")), invalidFile);
    EXPECT_EQ(refusalOf(home.makePipe("pipe.wav")), invalidFile);
    EXPECT_EQ(refusalOf(home.writeSparse("large.wav", maximumRecordingBytes + 1)), tooLarge);
    EXPECT_THROW(await(files.prepare(home.path("missing.mp3"))), Failure);
    // Must come before the accepted file below, whose copy remains in staging. It shows that a
    // refusal leaves not even an empty folder.
    EXPECT_EQ(staged(), QStringList());

    // The limit is inclusive: one byte more was refused as tooLarge above.
    EXPECT_EQ(refusalOf(home.writeSparse("largest.wav", maximumRecordingBytes)), std::nullopt);
}

TEST_F(AudioFiles, ACancelledImportLeavesNothingBehind)
{
    Running staging(files.prepare(home.write("talk.wav")));
    // The main loop does not run meanwhile, so the copy cannot have been handed over.
    while (staged().isEmpty())
        QThread::yieldCurrentThread();
    staging.cancel();
    finishDiskWork();
    EXPECT_EQ(staged(), QStringList());
}

TEST_F(AudioFiles, DeletesNothingButItsOwnCopies)
{
    const PreparedRecordingAudio audio = await(files.prepare(home.write("music/talk.wav")));
    // A genuine id paired with a path outside its folder must not delete anything.
    files.remove({audio.id, home.path("music/talk.wav"), {}, 0, {}});
    // Here path and id agree with each other, but the id climbs out of the staging root to the
    // source's folder.
    files.remove({"../music", root + "/../music/talk.wav", {}, 0, {}});
    finishDiskWork();
    EXPECT_TRUE(QFile::exists(audio.file));

    const QString received = home.write("Inbox/talk.wav");
    // The first path also proves that the two removals above spared the source. The others lie in
    // the inbox but are not audio, sit in a subfolder or are a link. For the link, QFile::exists
    // looks at the target, so the received file must have survived too.
    for (const QString &file : {home.path("music/talk.wav"), home.write("Inbox/notes.txt"),
             home.write("Inbox/old/talk.wav"), home.makeLink("Inbox/link.wav", received)}) {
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
    // Equal dates leave these to be ordered by name, where "take 2" precedes "Take 10". Hidden
    // files, other formats and a folder with an audio name are left out.
    for (const char *name : {"Take 10.mp3", "take 2.WAV", ".hidden.mp3", "notes.txt", "deeper.mp3/a.mp3"})
        home.writeDated(QString("Calls/") + name, QDateTime::fromSecsSinceEpoch(0));
    // zoo.ogg is written now and so is the newest; by name alone it would come last. The link to
    // it is not listed.
    home.makeLink("Calls/link.mp3", home.writeSparse("Calls/zoo.ogg", 7));

    const auto folder = await(files.recordings(RecordingAudioFiles::bookmarkFolder(home.path("Calls"))));
    QStringList names;
    for (const FolderRecordingAudio &audio : folder.files)
        names.append(audio.filename());
    EXPECT_EQ(folder.name, "Calls");
    // Stops the test on a mismatch, as the lines below use the first file and need a list that is
    // not empty.
    ASSERT_EQ(names, (QStringList{"zoo.ogg", "take 2.WAV", "Take 10.mp3"}));
    EXPECT_EQ(folder.files.first().size, 7);

    EXPECT_THROW(RecordingAudioFiles::bookmarkFolder(folder.files.first().file), AudioImportFailure);
    EXPECT_THROW(await(files.recordings(QFile::encodeName(home.path("Gone")))), Failure);
}

} // namespace
