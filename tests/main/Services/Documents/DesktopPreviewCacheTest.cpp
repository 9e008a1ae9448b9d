#include "Services/Documents/DesktopPreviewCache.h"

#include "Platform/Files.h"
#include "Platform/Folders.h"
#include "support/ScratchFolder.h"
#include "support/SignedInAPI.h"
#include "support/Testing.h"

using DesktopPreviewCache::cacheURL;

namespace {

struct DesktopPreviewCacheTest : testing::Test {
    Task<QString> resolve() { return DesktopPreviewCache::resolveFile(document, api.repository, {}); }

    StandinFixture service;
    SignedInAPI api{service};
    UploadedDocument document = await(api.repository.uploadDocument("real", "cv.txt", "text/plain"));
    ScratchFolder elsewhere;
};

} // namespace

TEST_F(DesktopPreviewCacheTest, NamesStayInTheirFolders)
{
    const QString root = temporaryFolder() + "/quorvanta-doc-preview/";
    EXPECT_EQ(cacheURL({.id = "a/b", .name = "folder/sub/scan.png"}, "u/1"), root + "u_1/a_b/scan.png");
    EXPECT_EQ(cacheURL({.id = "7"}, {}), root + "anon/7/document");
    EXPECT_EQ(cacheURL({.id = "..", .name = "x/.."}, "."), root + "_./_../_..");

    document.name = QString(120, u'简') + ".txt";
    EXPECT_TRUE(await(resolve()).endsWith("简.txt")) << "A name may be longer than the file system allows.";
}

TEST_F(DesktopPreviewCacheTest, AnEmptyFileIsDownloadedAgainAndAnyOtherReused)
{
    const QString file = await(resolve());
    writeFile(file, "cached");
    EXPECT_EQ(readFile(await(resolve())), "cached");
    writeFile(file, "");
    EXPECT_EQ(readFile(await(resolve())), "real");
    EXPECT_FALSE(QFile::permissions(file) & (QFile::ReadGroup | QFile::ReadOther));
}

TEST_F(DesktopPreviewCacheTest, PlantedLinksAreNotFollowed)
{
    const QString file = await(resolve());
    const QString planted = elsewhere.write("cv.txt", "planted");
    ASSERT_TRUE(QFile::remove(file) && QFile::link(planted, file));
    EXPECT_EQ(readFile(await(resolve())), "real");
    EXPECT_EQ(readFile(planted), "planted");

    const QString folder = QFileInfo(file).path();
    ASSERT_TRUE(QDir(folder).removeRecursively() && QFile::link(elsewhere.path(), folder));
    EXPECT_TRUE(failureOf(resolve()).contains("can’t be used"));
}
