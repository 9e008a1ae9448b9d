/*
 * Drives the manager through authorising folders, scanning, selecting, marking as synced and
 * building payloads, on real files with a state file beside them. A restart replaces the manager
 * but keeps that file, which shows what is stored. Several tests change folders or records while a
 * scan is still running and check that its late result does not undo the change. Newly authorised
 * folders go to the front of the list, so index 0 means the latest one.
 */
#include "Services/LocalContext/LocalContextManager.h"

#include "Core/Phrase.h"
#include "support/FakeDesktop.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"

#include <QDir>
#include <QScopeGuard>

#include <sys/prctl.h>
#include <unistd.h>

using testing::ElementsAre;

namespace {

class LocalContext : public testing::Test {
protected:
    LocalContext() { restart(); }

    // The old manager is gone before the new one starts on the same state file, so the two do not
    // share it.
    void restart()
    {
        manager.reset();
        manager.emplace(true, scratch.path("state/local-context.json"));
    }

    // The second argument says whether the folder is the desktop.
    void authorize(const QString &name) { await(manager->addFolderURLs({scratch.path(name)}, false)); }
    const AuthorizedFolder &folder(qsizetype index) const { return manager->folders.value().at(index); }
    LocalFolderAccessStatus status(qsizetype index) const { return manager->folderStatuses.value()[folder(index).id]; }

    // Gives one row per item in the order shown, so a test can check order, folder and state
    // together. The label is a phrase that has to be called to get its text.
    QStringList badges() const
    {
        QStringList rows;
        for (const DesktopFileItem &item : manager->items.value())
            rows << item.folderName + "/" + item.relativePath + " " + label(item.syncState)();
        return rows;
    }

    // The 400 milliseconds are there to show that payload dates drop the fraction.
    const QDateTime date{{2025, 3, 1}, {8, 15, 30, 400}, Qt::UTC};
    ScratchFolder scratch;
    std::optional<LocalContextManager> manager;
};

TEST_F(LocalContext, FoldersAndBadgesSurviveARestart)
{
    scratch.writeDated("work/kept.md", date);
    scratch.writeDated("work/edited.md", date.addDays(-1));
    authorize("work");
    // Authorising has already selected the new files, so this marks both as synced and empties the
    // selection.
    manager->markSynced(manager->selectedItems(), "Library");
    EXPECT_EQ(manager->pendingCount(), 0);
    EXPECT_TRUE(manager->selectedIDs.value().isEmpty());

    const auto foldersBefore = manager->folders.value();
    // The new text changes the size from 4 to 7 bytes and the date to now, so the file counts as
    // updated and moves to the top.
    scratch.write("work/edited.md", "changed");
    scratch.writeDated("work/added.md", date.addDays(-2));
    restart();
    EXPECT_EQ(manager->folders.value(), foldersBefore);
    // With false the scan selects nothing, even though there are pending files again.
    await(manager->scanAll(false));

    EXPECT_THAT(badges(), ElementsAre("work/edited.md Updated", "work/kept.md Synced", "work/added.md New"));
    EXPECT_EQ(folder(0).fileCount, 3);
    EXPECT_TRUE(manager->selectedIDs.value().isEmpty());
}

TEST_F(LocalContext, ListsOverlappingFoldersOnceAndForgetsARemovedOne)
{
    scratch.writeDated("work/a.md", date);
    const QString file = scratch.writeDated("work/sub/b.md", date.addDays(1));
    // A file stands for the folder it lies in, and "work/sub/../" is "work" once more, so three
    // paths make two folders.
    await(manager->addFolderURLs({scratch.path("work"), file, scratch.path("work") + "/sub/../"}, false));
    EXPECT_EQ(manager->folders.value().size(), 2);
    // "b.md" lies in both folders and is listed under "sub", the first of them.
    EXPECT_THAT(badges(), ElementsAre("sub/b.md New", "work/a.md New"));

    // Removing "sub" takes its item out of the list and out of the selection, and the restart
    // shows that the removal was stored.
    manager->removeFolder(folder(0).id);
    EXPECT_THAT(badges(), ElementsAre("work/a.md New"));
    EXPECT_EQ(manager->selectedIDs.value(), QSet{scratch.path("work/a.md")});
    restart();
    EXPECT_EQ(manager->folders.value().size(), 1);
}

TEST_F(LocalContext, SelectsTheNewestPendingFilesOnlyWhenNothingIsSelected)
{
    for (int age = 0; age < 20; ++age)
        scratch.writeDated(u"work/%1.md"_s.arg(age), date.addDays(-age));
    authorize("work");
    // Of twenty pending files, the fifteen newest are selected on their own.
    EXPECT_EQ(manager->selectedItems(), manager->items.value().first(15));

    manager->markSynced(manager->items.value().first(1), "Library");
    // File 0 is synced, so this selects 1, 2 and 3. Then 2 is switched off and 3 is deleted, which
    // leaves 1. The scan may select, but must not fill up a selection that is not empty.
    manager->selectAllPending(3);
    manager->toggleSelection(scratch.path("work/2.md"));
    QFile::remove(scratch.path("work/3.md"));
    await(manager->scanAll(true));
    EXPECT_EQ(manager->selectedIDs.value(), QSet{scratch.path("work/1.md")});
}

TEST_F(LocalContext, AMissingFolderStaysAuthorisedWithItsStatus)
{
    scratch.write("work/a.md");
    authorize("work");
    QDir(scratch.path("work")).removeRecursively();
    await(manager->scanAll(false));

    EXPECT_EQ(status(0), LocalFolderAccessStatus::missing);
    EXPECT_EQ(manager->errorMessage.value(), "Folder no longer exists.");
    EXPECT_TRUE(badges().isEmpty());

    // Writing the file creates the folder again, and the next scan clears both the status and the
    // message.
    scratch.write("work/a.md");
    await(manager->scanAll(false));
    EXPECT_EQ(status(0), LocalFolderAccessStatus::ready);
    EXPECT_EQ(manager->errorMessage.value(), "");
}

TEST_F(LocalContext, AnUnreadableFolderIsNamedAndCanBeShown)
{
    scratch.write("private/a.md");
    QFile::setPermissions(scratch.path("private"), {});
    {
        // Permissions do not hold for root.
        constexpr uid_t nobody = 65534;
        const uid_t user = geteuid();
        // Root becomes another user for the length of this block; for anyone else the call changes
        // nothing. The guard switches back before the permissions are restored.
        ASSERT_EQ(seteuid(user == 0 ? nobody : user), 0);
        const auto restore = qScopeGuard([user] {
            EXPECT_EQ(seteuid(user), 0);
            // Changing the user clears this, and the leak checker needs it.
            prctl(PR_SET_DUMPABLE, 1);
        });
        authorize("private");
    }
    // Without these rights an ordinary user could not list the folder, nor delete what is in it.
    QFile::setPermissions(scratch.path("private"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_EQ(status(0), LocalFolderAccessStatus::permissionDenied);
    EXPECT_EQ(manager->permissionDeniedFolderName.value(), "private");
    EXPECT_TRUE(manager->errorMessage.value()().contains("\"private\""));
    // The launcher has to exist before the call, as it records the folder that would have been
    // shown.
    FakeLauncher launcher;
    manager->openSystemPrivacySettings();
    EXPECT_THAT(launcher.revealed, ElementsAre(scratch.path("private")));
}

TEST_F(LocalContext, AScanRespectsWhatChangedWhileItRan)
{
    scratch.write("one/a.md");
    scratch.write("two/b.md");
    authorize("one");
    authorize("two");

    // "two" was added last and is index 0, so its removal leaves "one". The scan began with both
    // folders and without the sync record, and its result must bring back neither the folder nor
    // the old badge.
    Running first(manager->scanAll(false));
    manager->removeFolder(folder(0).id);
    manager->markSynced(manager->items.value(), "Library");
    first.result();
    EXPECT_THAT(badges(), ElementsAre("one/a.md Synced"));
    EXPECT_EQ(manager->folderStatuses.value().size(), 1);

    Running second(manager->scanAll(false));
    EXPECT_TRUE(manager->scanning);
    // With the last folder gone there is nothing left to scan, so scanning ends at once and not
    // when the task does.
    manager->removeFolder(folder(0).id);
    EXPECT_FALSE(manager->scanning);
    second.result();
    EXPECT_TRUE(badges().isEmpty());

    // The same folders, but an upload recorded while the scan ran.
    scratch.write("three/c.md");
    scratch.write("three/d.md");
    authorize("three");
    Running third(manager->scanAll(false));
    const DesktopFileItem uploaded = manager->items.value().first();
    manager->markSynced({uploaded}, "Library");
    third.result();
    // The two files are written one after the other, so which of them is listed first is not fixed
    // and has to be worked out.
    const QString other = uploaded.relativePath == "c.md" ? "d.md" : "c.md";
    EXPECT_THAT(badges(),
        testing::UnorderedElementsAre("three/" + uploaded.relativePath + " Synced", "three/" + other + " New"));
}

// A rescan that finds what is shown leaves the list as it is, and one that finds a new file shows it.
TEST_F(LocalContext, ARescanChangesTheListOnlyWhenTheFilesDid)
{
    scratch.write("work/a.md");
    authorize("work");
    int changes = 0;
    // The notifier must be kept in a variable: its destruction would end the counting.
    const QPropertyNotifier counted = manager->items.addNotifier([&] { ++changes; });
    await(manager->scanAll(false));
    EXPECT_EQ(changes, 0);
    EXPECT_THAT(badges(), ElementsAre("work/a.md New"));

    scratch.write("work/b.md");
    await(manager->scanAll(false));
    // The list is replaced in one step, so a new file causes a single notification.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(badges().size(), 2);
}

TEST_F(LocalContext, TheNewestScanWinsAndOutlivesItsCaller)
{
    scratch.write("work/a.md");
    authorize("work");
    // A limit of 0 clears the selection made when the folder was authorised.
    manager->selectAllPending(0);
    scratch.write("work/b.md");

    // The first scan may select and the second may not. As the second replaces it, the selection
    // has to stay empty.
    Running superseded(manager->scanAll(true));
    Running newest(manager->scanAll(false));
    // Cancelling ends the caller's wait but not the scan, so its end is awaited through the flag.
    newest.cancel();
    superseded.result();
    ASSERT_EVENTUALLY(!manager->scanning);
    EXPECT_EQ(badges().size(), 2);
    EXPECT_TRUE(manager->selectedIDs.value().isEmpty());
}

TEST_F(LocalContext, ThePickerStartsAtTheDesktopUntilThatIsAuthorised)
{
    FakeFileDialogs dialogs;
    // No answer has been prepared, so the picker returns nothing and no folder is added.
    await(manager->pickAndAddFolders());
    EXPECT_FALSE(manager->hasDesktopAuthorized());

    // The language is set before the desktop is added, because its name is taken from the
    // interface language.
    interfaceLanguage() = u"zh"_s;
    await(manager->addFolderURLs({scratch.path("desk")}, true));
    dialogs.answers = {{scratch.path("one"), scratch.path("two")}};
    await(manager->pickAndAddFolders());

    EXPECT_EQ(dialogs.requests[0].startFolder, DesktopFolderScanner::defaultDesktopURL());
    EXPECT_EQ(dialogs.requests[1].startFolder, DesktopFolderScanner::defaultDocumentsURL());
    // Both picked folders went to the front one after the other, which puts "two" before "one".
    EXPECT_THAT(
        (QStringList{folder(0).name, folder(1).name, folder(2).name}), ElementsAre("two", "one", "桌面 (Desktop)"));
}

TEST_F(LocalContext, PayloadsHoldTheTextAndNameTheFilesWithoutAny)
{
    scratch.write("work/blank.md", " \n");
    scratch.write("work/broken.docx");
    scratch.writeDated("work/app/README.md", date);
    scratch.writeDated("work/beyond-the-limit.md", date.addDays(-1));
    authorize("work");

    // The limit counts files looked at, not payloads: the two fresh files and the README use up
    // the 3. The fourth is therefore missing from the skipped names as well.
    const auto [payloads, itemIDs, skipped] = await(manager->buildPayloads(manager->items.value(), 3));
    EXPECT_THAT(payloads,
        ElementsAre(
            DesktopContextFilePayload{"work/app/README.md", "README.md", "md", "text", "2025-03-01T08:15:30Z", 4}));
    EXPECT_THAT(itemIDs, ElementsAre(scratch.path("work/app/README.md")));
    EXPECT_THAT(skipped, testing::UnorderedElementsAre("blank.md", "broken.docx"));
}

} // namespace
