#include "Session/DesktopFilePicker.h"

#include "Platform/Files.h"
#include "support/FakeDesktop.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"

using namespace DesktopFilePicker;

TEST(DesktopFilePicker, TellsDoneCancelledAndFailedApart)
{
    FakeFileDialogs dialogs;
    const ScratchFolder folder;
    const QString target = folder.write("out/notes.md", "an older and longer text");

    EXPECT_EQ(await(saveText("text", "HR/Manager.md", "md")), Outcome::cancelled);
    EXPECT_EQ(await(copyFile(target, "copy.md", "md")), Outcome::cancelled);
    EXPECT_EQ(dialogs.requests.first().suggestedName, "HR-Manager.md");
    EXPECT_EQ(dialogs.requests.first().extensions, QStringList{"md"});

    dialogs.answers = {{target}, {folder.path("missing/notes.md")}, {target}, {target}};
    EXPECT_EQ(await(saveText("你好", "notes.md", "md")), Outcome::done);
    EXPECT_THROW(await(saveText("text", "notes.md", "md")), Failure);
    EXPECT_THROW(await(copyFile(folder.path("gone.md"), "notes.md", "md")), Failure);
    EXPECT_EQ(readFile(target), "你好");

    EXPECT_EQ(await(copyFile(folder.write("source.md", "copied"), "notes.md", "md")), Outcome::done);
    EXPECT_EQ(readFile(target), "copied");
    EXPECT_EQ(QDir(folder.path("out")).entryList(QDir::Files | QDir::Hidden), QStringList{"notes.md"});
}
