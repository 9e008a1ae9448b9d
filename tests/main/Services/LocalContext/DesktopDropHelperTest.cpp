/*
 * Drops files and folders on the helper and checks how they are sorted into uploads, documents,
 * images and folders, then checks the MIME types. Sparse files give exact sizes at the limit
 * without filling the disk.
 */
#include "Services/LocalContext/DesktopDropHelper.h"

#include "support/ScratchFolder.h"
#include "support/Testing.h"

using namespace DesktopDropHelper;
using testing::ElementsAre;

namespace {

TEST(DropHelper, SortsFilesAndLeavesOutTheUnsuitable)
{
    const ScratchFolder scratch;
    const QString image = scratch.write("photo.HEIC");
    const QString table = scratch.write("work/table.tsv");
    // 33,554,432 bytes are 32 MiB, the largest size accepted; the archive with one byte more is
    // left out.
    const QString archive = scratch.writeSparse("largest.zip", 33'554'432);
    const QString nested = scratch.write("work/1/2/3/notes.md");
    scratch.write("work/1/2/3/4/too-deep.md");
    scratch.write("work/inner.png");

    const ExpandedDrop drop = await(expandDroppedURLs(
        {image, table, archive, scratch.path("work"), image, scratch.write("empty.md", ""), scratch.write("prod.env"),
            scratch.writeSparse("too-large.zip", 33'554'433), scratch.makePipe("pipe.md"), scratch.path("gone.md")},
        30));
    // The picture dropped twice and the table that also lies in the dropped folder appear once.
    // From the folder comes "notes.md", three levels down, but neither the deeper note nor the
    // picture.
    EXPECT_THAT(drop.allUploadable, ElementsAre(image, table, archive, nested));
    EXPECT_THAT(drop.documents, ElementsAre(table, nested));
    EXPECT_THAT(drop.images, ElementsAre(image));
    EXPECT_THAT(drop.folders, ElementsAre(scratch.path("work")));

    // The limit of 1 applies to the uploads; the folder is still reported.
    const ExpandedDrop limited = await(expandDroppedURLs({image, archive, scratch.path("work")}, 1));
    EXPECT_THAT(limited.allUploadable, ElementsAre(image));
    EXPECT_EQ(limited.folders, drop.folders);
}

TEST(DropHelper, GivesMimeTypesByExtension)
{
    EXPECT_EQ(mimeType("/a/photo.final.JPEG"), "image/jpeg");
    EXPECT_EQ(mimeType("/a/table.tsv"), "application/octet-stream");
    // Here the dot belongs to the folder, so the file has no extension.
    EXPECT_EQ(mimeType("/a.pdf/md"), "application/octet-stream");
}

} // namespace
