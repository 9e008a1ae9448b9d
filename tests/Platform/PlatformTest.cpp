/*
 * Checks how the program deals with the system around it: configuration, files, helper programs,
 * links, dialogs, memory, the keyring and the desktop's colour scheme. The tests work on real
 * files, processes, widgets and D-Bus connections, and read the effect back by another way than
 * the code that caused it, such as stat or a listening socket. Work that takes time is wrapped in
 * Running, so that a test can act while it is under way, by accepting an open dialog for instance,
 * and then ask for its result.
 */
#include "Core/Phrase.h"
#include "Core/Worker.h"
#include "Platform/Configuration.h"
#include "Platform/Files.h"
#include "Platform/Folders.h"
#include "Platform/Memory.h"
#include "Platform/Process.h"
#include "Platform/Programs.h"
#include "Platform/ScratchFile.h"
#include "Platform/Settings.h"
#include "Platform/Sweep.h"
#include "Platform/SystemPreferences.h"
#include "support/ScratchFolder.h"
#include "support/TestProcess.h"
#include "support/Testing.h"

#include <QAbstractItemView>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The environment holds this one variable, so nothing set on the machine that runs the tests has a
// say.
Configuration configuredWith(const QString &apiURL)
{
    QProcessEnvironment environment;
    environment.insert("QUORVANTA_API_URL", apiURL);
    return Configuration::from(environment);
}

/// Types a name into the open file dialog and presses Return. A warning that this brings up is closed, and its words
/// given back.
QString typeIntoFileDialog(const QString &name)
{
    auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    auto *field = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
    field->setText(name);
    QString warning;
    // Queued before the key press, because a warning box runs an event loop of its own and the
    // press does not return until the box is closed. The timer fires inside that loop.
    QTimer::singleShot(0, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            warning = box->text();
            box->reject();
        }
    });
    QTest::keyClick(field, Qt::Key_Return);
    return warning;
}

mode_t modeOf(const QString &path)
{
    // Zeroed, so that a failed stat gives mode 0, which matches none of the expected modes.
    struct stat status = {};
    ::stat(qPrintable(path), &status);
    // Keeps the permission bits and drops those for the type of file.
    return status.st_mode & 0777;
}

} // namespace

// The trailing slash is dropped, and the socket address is the same host and port under wss.
// Refused in turn are a scheme without TLS, a path, a missing host, a missing scheme, and user
// information.
TEST(Configuration, TheOtherAddressesFollowFromAWellFormedOrigin)
{
    const Configuration configured = configuredWith("https://api.example.test:8443/");
    EXPECT_EQ(configured.apiURL.toString(), "https://api.example.test:8443");
    EXPECT_EQ(configured.webURL, configured.apiURL);
    EXPECT_EQ(configured.socketURL.toString(), "wss://api.example.test:8443");
    for (const char *wrong : {"http://a.test", "https://a.test/v1", "https://", "a.test", "https://u:p@a.test"})
        EXPECT_THROW(configuredWith(wrong), Failure) << wrong;
}

TEST(Configuration, TheProgramNamesABadAddressAndEndsWithStatusTwo)
{
    QProcess program;
    // Run through env, which sets the variable for the program alone and leaves this process's
    // environment as it is.
    program.start("env", {"QUORVANTA_API_URL=nonsense", builtProgram("quorvanta")});
    ASSERT_TRUE(program.waitForFinished(60'000));
    EXPECT_EQ(program.exitCode(), 2);
    EXPECT_TRUE(program.readAllStandardError().contains("QUORVANTA_API_URL"));
}

// All three settings share the key "size". The one that expects text finds a number there and
// falls back to its own default.
TEST(Settings, OneKeyIsAlikeEverywhereAndLasts)
{
    Setting<int> size("size", 12);
    const Setting<int> sameSize("size", 12);
    const Setting<QString> mistyped("size", "none");
    size = 20;
    EXPECT_EQ(sameSize.value(), 20);
    EXPECT_EQ(mistyped.value(), "none");

    // Flushing puts 20 in the file, while the 30 that follows is in memory alone. Reloading drops
    // it and brings 20 back.
    settings().flush();
    size = 30;
    settings().reload();
    EXPECT_EQ(size.value(), 20);

    // A file that does not parse counts as holding nothing, so the default of 12 applies.
    writeFile(configFolder() + "/settings.json", "{broken");
    settings().reload();
    EXPECT_EQ(size.value(), 12);
}

// The file exists already when it is written privately, so its mode must be narrowed and not
// merely set at creation.
TEST(Files, PrivateOnesAreTheUsersAlone)
{
    const QString path = temporaryFolder() + "/note";
    writeFile(path, "old");
    writePrivateFile(path, "new");
    EXPECT_EQ(readFile(path), "new");
    EXPECT_EQ(modeOf(path), 0600U);
    EXPECT_EQ(modeOf(temporaryFolder()), 0700U);

    const QString link = dataFolder() + "/link";
    // The link leads to a folder that is private already, and is refused all the same, because it
    // is a link.
    QFile::link(temporaryFolder(), link);
    EXPECT_THROW(makePrivateFolder(link), Failure);
}

// A key is the profile's path, a '#' and a part that differs each time the folder is made anew.
// Secrets kept under the old key are thus not found by a new profile at the same path.
TEST(Folders, AProfileMadeAgainWhereAnotherWasKeysItsSecretsApart)
{
    EXPECT_EQ(separateProfileKey(), QString());
    const ScratchFolder scratch;
    const QString profile = scratch.path(u"profile"_s);
    qputenv("QUORVANTA_PROFILE", profile.toUtf8());
    const QString first = separateProfileKey();
    EXPECT_TRUE(first.startsWith(profile + u'#'));
    EXPECT_EQ(separateProfileKey(), first);

    QDir(profile).removeRecursively();
    const QString second = separateProfileKey();
    EXPECT_TRUE(second.startsWith(profile + u'#'));
    EXPECT_NE(second, first);

    // An identity that cannot be read leads to a new key, not to the former one.
    writeFile(profile + u"/identity"_s, "garbled");
    EXPECT_NE(separateProfileKey(), second);
    // The variable belongs to the whole process, and code run later would otherwise still see this
    // profile.
    qunsetenv("QUORVANTA_PROFILE");
}

// Opening a pipe to read normally waits for a writer, and none ever comes here. The copy has to
// fail without that wait, and before it touches the destination.
TEST(Files, AFailedCopyLeavesTheDestinationAlone)
{
    const QString pipe = temporaryFolder() + "/pipe";
    const QString destination = temporaryFolder() + "/kept";
    ::mkfifo(qPrintable(pipe), 0600);
    writeFile(destination, "kept");
    EXPECT_THROW(copyFileContents(pipe, destination), Failure);
    EXPECT_EQ(readFile(destination), "kept");
}

// The read fails on a worker thread, yet its message must be in the language chosen on this one.
TEST(Files, ACommonFailureIsExplainedInTheInterfaceLanguage)
{
    for (const auto &[language, reason] : {std::pair("zh", "不存在"), std::pair("en", "No such file")}) {
        interfaceLanguage() = language;
        const QString message = failureOf(onWorker([] { return readFile(QDir::homePath() + "/missing.txt"); }));
        EXPECT_TRUE(message.contains(reason)) << qPrintable(message);
    }
}

// Age counts only inside the cache: "form" is new and goes, while of the cached files the one
// unused for 4 days goes and the one for 2 days stays. The old file outside is reachable through a
// link in the cache, so it survives only if links are not followed.
TEST(Files, TheSweepTakesLeftoversAndWhatLayUnusedButNothingElse)
{
    const auto fileUsed = [](const QString &name, int daysAgo) {
        QFile file(temporaryFolder() + '/' + name);
        makePrivateFolder(QFileInfo(file).path());
        // QFile can set times only while the file is open.
        file.open(QIODevice::WriteOnly);
        for (const auto time : {QFile::FileAccessTime, QFile::FileModificationTime})
            file.setFileTime(QDateTime::currentDateTime().addDays(-daysAgo), time);
        return file.fileName();
    };
    const QString leftover = fileUsed("form", 0);
    const QString old = fileUsed("cache/old/.audio.m4a", 4);
    const QString recent = fileUsed("cache/recent/resume.pdf", 2);
    const QString outside = fileUsed("../Elsewhere/old.txt", 4);
    QFile::link(QFileInfo(outside).path(), temporaryFolder() + "/cache/link");

    Running sweep(sweepTemporaryFolder());
    // Made after the sweep has started, so it stands for a file that comes into use while old ones
    // are being cleared.
    const ScratchFile inUse;
    sweep.result();
    EXPECT_FALSE(QFile::exists(leftover) || QFile::exists(old));
    EXPECT_TRUE(QFile::exists(recent) && QFile::exists(outside) && QFile::exists(inUse.path()));
}

// A shell would have expanded $HOME, split at the semicolon and matched the star, so the unchanged
// words show that none is involved. Passing a limit gives no output at all, just as a missing
// program does.
TEST(Programs, HelpersRunWithoutAShellOrOurVariablesAndWithinLimits)
{
    EXPECT_EQ(runProgram("echo", {"$HOME;", "*"}), "$HOME; *\n");
    EXPECT_FALSE(runProgram("env", {}).value().contains("QT_QUICK_BACKEND"));
    EXPECT_FALSE(runProgram("sleep", {"600"}, {.time = 50ms}));
    EXPECT_FALSE(runProgram("yes", {}, {.outputBytes = 1000}));
    EXPECT_FALSE(runProgram("no-such-program", {}));
}

// Output counts only when the program succeeds: "half" was printed, but the exit code of 3 leaves
// it out. A helper killed by a signal has no exit code of its own and reports -1.
TEST(Programs, AHelperTellsHowItEnded)
{
    const ProgramEnd failed = runHelperProgram("sh", {"-c", "echo half; exit 3"});
    EXPECT_EQ(failed.exitCode, 3);
    EXPECT_FALSE(failed.output || failed.passedTimeLimit || failed.passedOutputLimit);
    EXPECT_TRUE(runHelperProgram("sleep", {"600"}, {.time = 50ms}).passedTimeLimit);
    EXPECT_TRUE(runHelperProgram("yes", {}, {.outputBytes = 1000}).passedOutputLimit);
    EXPECT_EQ(runHelperProgram("sh", {"-c", "kill -SEGV $$"}).exitCode, -1);
}

TEST(Programs, AHelperHasTheHelpersMemory)
{
    // The shell gives the limit in units of 1024 bytes. In the line below, 64 << 20 bytes are
    // 67,108,864, which divided by 1024 makes 65536.
    EXPECT_EQ(runProgram("sh", {"-c", "ulimit -d"}).value().trimmed().toLongLong() * 1024, helperMemoryBytes);
    EXPECT_EQ(runProgram("sh", {"-c", "ulimit -d"}, {.memoryBytes = 64 << 20}).value().trimmed(), "65536");
}

/// Where the system gives an ordinary process no namespace of its own (a chroot, many containers and build machines),
/// an offline helper runs as it is, and only its own settings keep it off the network.
TEST(Programs, AnOfflineHelperReachesNoListenerWhereTheSystemGivesItANetworkOfItsOwn)
{
    // Asks the system for the same kind of namespace by another program, so that the expectations
    // below fit the machine at hand.
    const bool ownNetworks = runProgram("unshare", {"--user", "--net", "true"}).has_value();
    const char *const offline =
        ownNetworks ? "in a network of its own" : "as it is, since the system gives no namespaces";
    RecordProperty("offline", offline);
    std::cout << "An offline helper runs " << offline << ".\n";

    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    // The /dev/tcp path is a feature of bash, not a real file, which is why plain sh would not do.
    const QStringList reach{"-c", u"echo hello > /dev/tcp/127.0.0.1/%1"_s.arg(listener.serverPort())};
    // Looks without waiting, as the helper has ended by then. It also takes the connection off the
    // queue, so that each call reports on the latest helper alone.
    const auto called = [&] {
        const std::unique_ptr<QTcpSocket> call(
            listener.waitForNewConnection(0) ? listener.nextPendingConnection() : nullptr);
        return bool(call);
    };
    EXPECT_EQ(bool(runProgram("bash", reach, {.offline = true})), !ownNetworks);
    EXPECT_EQ(called(), !ownNetworks);
    // The same command without the restriction gets through, which shows that a failure above came
    // from the restriction and not from the command or the listener.
    EXPECT_TRUE(runProgram("bash", reach));
    EXPECT_TRUE(called());
}

// The file and script links are dropped. The mail link is opened with its scheme in small letters
// and without its query, which could have asked for an attachment.
TEST(Launcher, OpensOnlyWebAndMailLinks)
{
    FakeLauncher fake;
    for (const char *link : {"https://a.test", "file:///etc/passwd", "javascript:alert(1)", "MAILTO:a@b.test?attach=x"})
        launcher().openLink(QUrl(link));
    // The path alone has longestLink letters, so with the 15 characters before it the link is too
    // long.
    EXPECT_FALSE(launcher().openLink(QUrl(u"https://a.test/"_s + QString(longestLink, u'a'))));
    EXPECT_EQ(fake.opened, QList({QUrl("https://a.test"), QUrl("mailto:a@b.test")}));
}

TEST(FileDialogs, GiveTheChosenPathOrNothing)
{
    // Looks the dialog up at each call, since one exists only after a Running has opened it.
    const auto dialog = [] { return qobject_cast<QDialog *>(QApplication::activeModalWidget()); };
    Running saving(fileDialogs().chooseSaveLocation({.startFolder = dataFolder(), .suggestedName = "a.md"}));
    dialog()->accept();
    EXPECT_EQ(saving.result(), dataFolder() + "/a.md");

    Running opening(fileDialogs().chooseFiles({}));
    dialog()->reject();
    EXPECT_TRUE(opening.result().isEmpty());
}

// Opening must not add a suffix, or NOTES would not be found. Saving "plan" adds the first of the
// extensions, which gives plan.pdf.
TEST(FileDialogs, OpenATypedNameAsItIsAndSaveItWithTheSuffix)
{
    const QString notes = dataFolder() + "/NOTES";
    QFile(notes).open(QIODevice::WriteOnly);
    const QStringList extensions{"pdf", "md"};

    Running opening(fileDialogs().chooseFiles({.startFolder = dataFolder(), .extensions = extensions}));
    ASSERT_EQ(typeIntoFileDialog(notes), "");
    EXPECT_EQ(opening.result(), QStringList{notes});

    Running saving(fileDialogs().chooseSaveLocation({.startFolder = dataFolder(), .extensions = extensions}));
    typeIntoFileDialog("plan");
    EXPECT_EQ(saving.result(), dataFolder() + "/plan.pdf");
}

TEST(FileDialogs, StartAtHomeWhenTheirFolderIsMissing)
{
    // A folder that does not exist and an empty name are both taken as no folder.
    for (const QString &folder : {dataFolder() + "/Desktop", QString()}) {
        Running opening(fileDialogs().chooseFiles({.startFolder = folder}));
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        EXPECT_EQ(dialog->directory().absolutePath(), QDir::homePath()) << folder.toStdString();
        dialog->reject();
        EXPECT_TRUE(opening.result().isEmpty());
    }
}

TEST(FileDialogs, SpeakTheInterfaceLanguage)
{
    for (const auto &[language, word] : {std::pair("zh", "取消"), std::pair("en", "Cancel")}) {
        interfaceLanguage() = language;
        Running opening(fileDialogs().chooseFiles({}));
        const auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        EXPECT_TRUE(dialog->labelText(QFileDialog::Reject).contains(word)) << language;
    }
}

TEST(FileDialogs, OfferTheUsualPlacesWithoutAddingThemToOtherProgramsBookmarks)
{
    const QUrl documents = QUrl::fromLocalFile(makePrivateFolder(QDir::homePath() + "/Documents"));
    Running opening(fileDialogs().chooseFiles({}));
    // A QPointer turns null when the dialog is deleted, which may come some time after it is
    // rejected.
    const QPointer dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    EXPECT_TRUE(dialog->sidebarUrls().contains(documents));
    dialog->reject();
    ASSERT_EVENTUALLY(!dialog);
    // Qt's dialog stores its sidebar in settings shared by Qt programs when it is destroyed. A
    // fresh dialog would show the added folder if it had been stored, so this is asked after the
    // first one is gone.
    EXPECT_FALSE(QFileDialog().sidebarUrls().contains(documents));
}

TEST(FileDialogs, LetSeveralFoldersBeChosen)
{
    const QStringList folders{makePrivateFolder(dataFolder() + "/a"), makePrivateFolder(dataFolder() + "/b")};
    Running choosing(fileDialogs().chooseFolders({.startFolder = dataFolder(), .allowsSeveral = true}));
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    auto *list = dialog->findChild<QAbstractItemView *>("listView");
    // Qt's file model reads folders on another thread, so the rows come late and selecting too
    // early would choose nothing.
    ASSERT_EVENTUALLY(list->model()->rowCount(list->rootIndex()) == 2);
    list->selectAll();
    dialog->accept();
    EXPECT_THAT(choosing.result(), testing::UnorderedElementsAreArray(folders));
}

TEST(Memory, PagesBroughtInAheadKeepWhatIsWrittenMeanwhile)
{
    // A window's new pixels, which its first frame paints while a drawing thread brings their pages in.
    constexpr qsizetype size = qsizetype(8) << 20;
    constexpr qsizetype written = size / 2;
    void *mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    // Declared before the thread, so on every way out the thread is joined before the memory is
    // unmapped.
    const auto unmap = qScopeGuard([&] { munmap(mapped, size); });
    auto *pixels = static_cast<unsigned char *>(mapped);
    // Gives 1 to 251 and never 0, so a byte wiped to zero shows. As 251 does not divide the page
    // size, neighbouring pages also differ.
    const auto value = [](qsizetype at) { return static_cast<unsigned char>(at % 251 + 1); };

    // Starts one byte past the page boundary, as pixels need not be aligned while the system works
    // in whole pages.
    std::jthread bringing([&] { bringInPages(pixels + 1, size - 1); });
    for (qsizetype at = 0; at < written; ++at)
        pixels[at] = value(at);
    bringing.join();

    // Counts the mismatches and checks once, as an expectation for each of eight million bytes
    // would be slow.
    qsizetype wrong = 0;
    for (qsizetype at = 0; at < size; ++at)
        wrong += pixels[at] != (at < written ? value(at) : 0);
    EXPECT_EQ(wrong, 0);
    // Probes for the system call itself. Where it is lacking, the contents have still been
    // checked, and only the part about residence is skipped.
    if (madvise(mapped, 1, MADV_POPULATE_WRITE) != 0)
        GTEST_SKIP() << "The system cannot bring pages in ahead.";
    // The half that nothing wrote to is in memory too.
    const qsizetype page = sysconf(_SC_PAGESIZE);
    // mincore fills one byte for each page, and its lowest bit tells whether the page is in
    // memory. The count of pages is rounded up.
    std::vector<unsigned char> resident((size + page - 1) / page);
    ASSERT_EQ(mincore(mapped, size, resident.data()), 0);
    EXPECT_EQ(std::ranges::count_if(resident, [](unsigned char flags) { return (flags & 1) == 0; }), 0);
}

TEST(Process, TheMainThreadWatchesForAnAbruptExitWhileALibraryLoadsOnAnother)
{
    // The window is built while plug-ins load on other threads, and a library holds the loader's lock as it loads.
    std::array<int, 2> begun{};
    // The first pipe tells this test that loading has begun, and the second tells the library that
    // it may end.
    std::array<int, 2> ends{};
    ASSERT_EQ(::pipe(begun.data()), 0);
    ASSERT_EQ(::pipe(ends.data()), 0);
    // A library takes no arguments as it loads, so the descriptors' numbers travel in the
    // environment. They must be set before dlopen.
    qputenv("QUORVANTA_LOADING_BEGUN", QByteArray::number(begun[1]));
    qputenv("QUORVANTA_LOADING_ENDS", QByteArray::number(ends[0]));
    {
        const std::jthread loading([] { ::dlopen(HELD_LIBRARY, RTLD_NOW); });
        char byte = 0;
        // Blocks until the library is in the midst of loading. Without this the watch might be
        // made before the loader's lock is held, and the test would prove nothing.
        ASSERT_EQ(::read(begun[0], &byte, 1), 1);

        // Whichever comes first lets the library go: the watch made, or the patience of this test run out.
        enum { pending, watched, waitedInVain };
        std::atomic<int> outcome = pending;
        // The exchange succeeds for the first caller alone, so exactly one byte is written, and
        // the return value tells who came first.
        const auto letGo = [&](int how) {
            int expected = pending;
            const bool first = outcome.compare_exchange_strong(expected, how);
            if (first)
                EXPECT_EQ(::write(ends[1], &byte, 1), 1);
            return first;
        };
        const std::jthread patience([&] {
            // 500 tries of 20 ms make about ten seconds. The loop ends early once the watch has
            // been made.
            for (int tries = 0; tries < 500 && outcome == pending; ++tries)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            letGo(waitedInVain);
        });
        // If this needed the loader's lock, it would wait until patience lets the library go. The
        // next line would then find the outcome settled and fail, where a plain test would hang.
        const Subscription watch = onAbruptExit([] {});
        EXPECT_TRUE(letGo(watched));
    }
    // Both threads were joined at the end of the block, so nothing uses the pipes any more.
    for (const int end : {begun[0], begun[1], ends[0], ends[1]})
        ::close(end);
}

// A second write replaces the first, and removing what is already gone is no failure.
TEST(PlatformOnDesktop, TheKeyringKeepsReplacesAndForgets)
{
    const SecretName name{"quorvanta.test", "session"};
    EXPECT_EQ(await(secretStore().read(name)), std::nullopt);
    await(secretStore().write(name, "first"));
    await(secretStore().write(name, "第二"));
    EXPECT_EQ(await(secretStore().read(name)), "第二");
    await(secretStore().remove(name));
    await(secretStore().remove(name));
    EXPECT_EQ(await(secretStore().read(name)), std::nullopt);
}

TEST(PlatformOnDesktop, AReadAheadAnswersAsTheKeyringWouldUntilItsItemChanges)
{
    const SecretName name{"quorvanta.test", "ahead"};
    // The length is given because of the zero byte, at which a plain C string would end after 15
    // of the 18 bytes. With 0xff in it the value is not valid UTF-8 either, so it survives only if
    // kept as bytes.
    const QByteArray binary("{\"token\":\"\xe5\xaf\x86\"}\0\xff\n", 18);
    readSecretAhead(name);
    // That the item is missing is an answer too, and reading ahead must give it in the same way.
    EXPECT_EQ(await(secretStore().read(name)), std::nullopt);

    await(secretStore().write(name, binary));
    readSecretAhead(name);
    // Another item is the keyring's own read, and leaves the one read ahead to its own.
    EXPECT_EQ(await(secretStore().read({"quorvanta.test", "other"})), std::nullopt);
    EXPECT_EQ(await(secretStore().read(name)), binary);

    // The value read ahead is now out of date. Answering from it would give the old bytes after a
    // write, or a value after a removal.
    readSecretAhead(name);
    await(secretStore().write(name, "second"));
    EXPECT_EQ(await(secretStore().read(name)), "second");
    readSecretAhead(name);
    await(secretStore().remove(name));
    EXPECT_EQ(await(secretStore().read(name)), std::nullopt);
}

// Nothing here answers a read of the setting, so the signal alone brings the change.
TEST(PlatformOnDesktop, TheColourSchemeFollowsThePortal)
{
    auto portal = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "portal");
    ASSERT_TRUE(portal.registerService("org.freedesktop.portal.Desktop"));
    ASSERT_FALSE(systemPrefersDark());
    auto change = QDBusMessage::createSignal(
        "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings", "SettingChanged");
    change << "org.freedesktop.appearance" << "color-scheme" << QVariant::fromValue(QDBusVariant(1U));
    // Sends the signal anew at each try, as the program may not be listening yet at the first.
    ASSERT_EVENTUALLY(portal.send(change) && systemPrefersDark());
    // Gives the portal's name back, so that another test can register it.
    QDBusConnection::disconnectFromBus("portal");
}

namespace {

/// The desktop's settings, read as the portal answers them.
class StandInSettingsPortal final : public QDBusVirtualObject {
public:
    // What a read is answered with. A test changes it together with the signal, so that both tell
    // the same.
    uint colourScheme = 0;
    // Lets a test wait until the program has asked, before it announces a change.
    int reads = 0;

    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        // Returning false tells Qt that the message was not handled here.
        if (message.member() != u"Read")
            return false;
        ++reads;
        // The portal wraps the value twice.
        connection.send(
            message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(colourScheme))))));
        return true;
    }
};

} // namespace

TEST(PlatformOnDesktop, TheColourSchemeFollowsAChangeAnnouncedAsTheProgramStarts)
{
    StandInSettingsPortal settings;
    auto portal = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "portal");
    // Runs even when an assertion ends the test early. Being declared after the settings object,
    // it closes the connection before that object goes.
    const auto disconnect = qScopeGuard([] { QDBusConnection::disconnectFromBus("portal"); });
    ASSERT_TRUE(portal.registerVirtualObject("/org/freedesktop/portal/desktop", &settings));
    ASSERT_TRUE(portal.registerService("org.freedesktop.portal.Desktop"));
    ASSERT_FALSE(systemPrefersDark());
    ASSERT_EVENTUALLY(settings.reads > 0);
    // Lets the answer to the first read arrive, so that the scheme is known to be light before it
    // changes.
    processPendingEvents();
    ASSERT_FALSE(systemPrefersDark());

    // The user turns the desktop dark while the window comes up, and the portal says so once.
    settings.colourScheme = 1;
    auto change = QDBusMessage::createSignal(
        "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings", "SettingChanged");
    change << "org.freedesktop.appearance" << "color-scheme" << QVariant::fromValue(QDBusVariant(1U));
    // Sent a single time, unlike in the test above, so a program that is not listening by now
    // would miss the change for good.
    ASSERT_TRUE(portal.send(change));
    ASSERT_EVENTUALLY(systemPrefersDark());
}
