// Sharing the desktop folder with the chat, in the built program.

#include "support/RunningProgram.h"
#include "support/ScreenReader.h"
#include "support/Testing.h"

#include "Platform/Files.h"

#include <QDir>

// Grants the program access to a desktop of two files, restarts it and asks the chat about the
// desktop, then reads the listing that the program posts to the service. The second run never
// visits the settings, so the access it uses must have been kept from the first.
TEST(LocalFolderJourneyOnDesktop, AFolderStaysAuthorisedAfterARestartAndTheChatSeesAllButItsSecrets)
{
    const QString window = u"Quorvanta"_s;
    const std::string resultRoute = "POST /api/chat/workspace-result";
    ASSERT_TRUE(QDir::home().mkdir("Desktop"));
    for (const QString name : {"plan.md", "secrets.json"})
        writeFile(QDir::home().filePath("Desktop/" + name), "words");
    const StandinFixture service;
    const ScreenReader reader;
    RunningProgram program(service);

    reader.press(window, "Settings (Ctrl+,)");
    reader.press(window, "Desktop File Access");
    reader.press(window, "Connect Desktop");
    // The program may only be stopped once the grant is on disk.
    ASSERT_EVENTUALLY(QFile::exists(program.profile() + "/data/local-context.json"));
    ASSERT_EQ(program.terminate(), 0);

    program.launch(program.process);
    reader.enter(window, "Ask your AI career coach, or drop files here…", "What is on my desktop?");
    ASSERT_EVENTUALLY(service.requestCount(resultRoute) == 1);
    // The size is that of "words", 5 bytes, and the bracket right after plan.md shows that
    // secrets.json is not listed.
    EXPECT_THAT(service.lastRequest(resultRoute).body,
        testing::HasSubstr(R"("entries":[{"kind":"file","path":"plan.md","size":5}])"));
}
