/*
 * Scans scratch folders and checks which documents are listed, in what order and with which
 * details, then tests the rules for sensitive names, kinds and sync states on plain values. Scans
 * read real files, so dates and sizes are set exactly where they matter.
 */
#include "Services/LocalContext/DesktopFolderScanner.h"

#include "support/ScratchFolder.h"
#include "support/Testing.h"

using namespace DesktopFolderScanner;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

// The limits are the folder depth and the number of files, so {4, 2} stops at two items.
QStringList relativePaths(const QString &folder, ScanLimits limits = {4, 300})
{
    QStringList paths;
    for (const DesktopFileItem &item : scan({.path = folder}, limits).items)
        paths << item.relativePath;
    return paths;
}

TEST(FolderScanner, ListsDocumentsAndLeavesOutSecretsLinksAndBuildFolders)
{
    const ScratchFolder scratch;
    // The scanned folder is itself called "build", a name that is skipped further down: the rule
    // must not apply to the start.
    for (const QString name : {"Resume.PDF", "1/2/3/4/deep.md", "1/2/3/4/5/too-deep.md", "photo.png", ".hidden.md",
             ".notes/a.md", "token.json", "node_modules/a.md", "build/a.md", "Tool.APP/a.md"})
        scratch.write("build/" + name);
    scratch.write("build/empty.md", "");
    // 20,971,520 bytes are 20 MiB, the last size allowed.
    scratch.writeSparse("build/largest.pdf", 20'971'520);
    scratch.writeSparse("build/too-large.pdf", 20'971'521);
    scratch.makeLink("build/link.md", scratch.write("outside/a.md"));
    scratch.makeLink("build/linked", scratch.path("outside"));
    scratch.makePipe("build/pipe.md");

    EXPECT_THAT(
        relativePaths(scratch.path("build")), UnorderedElementsAre("Resume.PDF", "1/2/3/4/deep.md", "largest.pdf"));
    EXPECT_EQ(relativePaths(scratch.path("build"), {4, 2}).size(), 2);
}

TEST(FolderScanner, DescribesFilesNewestFirst)
{
    const ScratchFolder scratch;
    const QDateTime date = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    const QString newest = scratch.writeDated("面试/Notes.MD", date);
    scratch.writeDated("a.md", date.addDays(-2));
    scratch.writeDated("z.md", date.addDays(-1));

    // "z.md" is a day newer than "a.md", so this order cannot come from the names.
    EXPECT_THAT(relativePaths(scratch.path()), ElementsAre("面试/Notes.MD", "z.md", "a.md"));
    // The full path serves as the id, the extension is put in lower case, and the kind comes from
    // the folder's name, as "Notes.MD" does not suggest an interview.
    EXPECT_EQ(scan({.id = "F", .name = "Work", .path = scratch.path()}, {4, 300}).items.first(),
        (DesktopFileItem{newest, "F", "Work", "面试/Notes.MD", "Notes.MD", "md", 4, date, LocalFileSyncState::new_,
            LocalContextKind::interview}));
}

TEST(FolderScanner, KnowsSensitiveNames)
{
    for (const char *name : {"server.KEY", ".env.local", "prod.env", "app.env.json", "id_rsa", "local-context.json",
             "Service-Account-prod.json", "my_private_key.txt"})
        EXPECT_TRUE(isSensitiveFilename(name)) << name;
    // These come close to the sensitive names: "key" is a whole name here and not an extension,
    // and "tokens.json" differs from "token.json" by one letter.
    for (const char *name : {"keynote.md", "environment.md", "service-account.md", "key", "tokens.json"})
        EXPECT_FALSE(isSensitiveFilename(name)) << name;
}

TEST(FolderScanner, GuessesTheKindFromTheFirstGroupThatMatches)
{
    // Both "interview" and "CV" occur, and the résumé group is asked first. In the next line the
    // interview group likewise goes before the project group. The extension decides when no word
    // matches.
    EXPECT_EQ(guessKind("interview/CV_2024.pdf", "CV_2024.pdf"), LocalContextKind::resume);
    EXPECT_EQ(guessKind("项目/复盘.md", "复盘.md"), LocalContextKind::interview);
    EXPECT_EQ(guessKind("research/plan.md", "plan.md"), LocalContextKind::project);
    EXPECT_EQ(guessKind("plan.TXT", "plan.TXT"), LocalContextKind::notes);
    EXPECT_EQ(guessKind("plan.pdf", "plan.pdf"), LocalContextKind::document);
}

TEST(FileSyncState, AllowsLessThanTwoSecondsAndNoChangeOfSize)
{
    const DesktopFileItem item{.id = "/a.md", .sizeBytes = 4, .modifiedAt = QDateTime::fromSecsSinceEpoch(10)};
    const auto against = [&](qint64 size, double timestamp) {
        return syncStateAgainst(item, {{"/a.md", {.sizeBytes = size, .modifiedTimestamp = timestamp}}});
    };
    EXPECT_EQ(syncStateAgainst(item, {}), LocalFileSyncState::new_);
    // The file is dated 10: a record of 11.9 differs by 1.9 seconds and passes, while 8 differs by
    // exactly 2 and does not.
    EXPECT_EQ(against(4, 11.9), LocalFileSyncState::synced);
    EXPECT_EQ(against(4, 8), LocalFileSyncState::modified);
    EXPECT_EQ(against(5, 10), LocalFileSyncState::modified);
}

} // namespace
