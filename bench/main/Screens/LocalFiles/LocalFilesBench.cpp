/*
 * Three scenarios time the local files page: typing in its search, rescanning its folders, and
 * organising a batch of long files. The first two start from FullFolders, which writes 9,000 small
 * files and opens a window on them; the third builds a smaller setup of its own. Each scenario
 * checks that the work really took place before it reports, so a run that did nothing cannot pass
 * as a fast one.
 */
#include "Screens/LocalFiles/LocalFilesModel.h"
#include "Screens/LocalFiles/LocalFilesScreen.h"
#include "Services/LocalContext/LocalContextManager.h"
#include "support/Measure.h"
#include "support/ScratchFolder.h"
#include "support/Typing.h"
#include "support/Views.h"
#include "support/WorkspaceFixture.h"

namespace {

constexpr int folderCount = 30;
constexpr int filesPerFolder = 300;
constexpr double frameMilliseconds = 16;

const QStringList topics = {"resume", "project-review", "interview-notes", "weekly", "design-spec", "offer"};

void require(bool condition, const char *what)
{
    if (!condition)
        throw std::logic_error(what);
}

/// The page over 30 authorised folders of 300 documents each, in a window of its own.
struct FullFolders : WorkspaceFixture {
    FullFolders()
    {
        QStringList folders;
        for (int folder = 0; folder < folderCount; ++folder) {
            folders.append(scratch.path(u"folder-%1"_s.arg(folder)));
            for (int file = 0; file < filesPerFolder; ++file) {
                // File 8 of folder 2 becomes folder-2/1/interview-notes-8.md: the subfolder is 8 %
                // 7 and the topic is number 8 % 6. Each topic therefore names 50 of a folder's 300
                // files.
                scratch.write(
                    u"folder-%1/%2/%3-%4.md"_s.arg(folder).arg(file % 7).arg(topics[file % topics.size()]).arg(file),
                    "# Notes\n\nShipped the settlement service.\n");
            }
        }
        await(app.localContext->addFolderURLs(folders, false), 120s);
        require(app.localContext->items.value().size() == folderCount * filesPerFolder, "Not every file was listed.");
        model = std::make_shared<LocalFilesModel>(app);
        window.emplace(localFilesPage(model.get()), QSize(1180, 760));
    }

    // Destruction runs upwards from the last member: the window goes before the model whose raw
    // pointer its page was given, and the files go after both.
    ScratchFolder scratch;
    std::shared_ptr<LocalFilesModel> model;
    std::optional<WindowDriver> window;
};

} // namespace

SCENARIO(LocalFilesSearch)
{
    FullFolders page;
    page.window->click("Search local files…");
    QList<double> echoes, work;
    const auto press = [&](int key, const QString &typed) {
        // One key gives two samples: the time until its echo, and this thread's own time for the
        // same call.
        work.append(threadMillisecondsOf([&] { echoes.append(millisecondsToEchoKey(key, typed)); }));
    };
    for (int round = 0; round < 10; ++round) {
        // The key code is counted from A: 'r' is 17 letters after 'a', which gives Qt::Key_R.
        for (const QChar letter : u"review"_s)
            press(Qt::Key_A + letter.toLower().unicode() - u'a', letter);
        // Only "project-review" contains the word, so 50 files in each of 30 folders match: 1,500.
        if (const qsizetype found = page.model->filteredItems.value().size(); found != 1500)
            throw std::logic_error("The search found " + std::to_string(found) + " files.");
        // One Backspace for each letter of "review", so that the next round starts from an empty
        // field.
        for (int letter = 0; letter < 6; ++letter)
            press(Qt::Key_Backspace, {});
    }
    require(page.model->filteredItems.value().size() == folderCount * filesPerFolder, "The search was not undone.");
    report(
        "Desktop files: a key in the search over 9,000 files, p99", percentile(echoes, 0.99), frameMilliseconds, "ms");
    report("Desktop files: a key in the search over 9,000 files, median", percentile(echoes, 0.5), frameMilliseconds,
        "ms");
    report("Desktop files: the main thread's processor time for such a key, p99", percentile(work, 0.99),
        frameMilliseconds, "ms");
}

SCENARIO(LocalFilesRescan)
{
    FullFolders page;
    const StallMeter meter;
    page.model->rescan();
    require(waitUntil([&] { return !page.app.localContext->scanning.value(); }, 120s), "The rescan did not end.");
    // The pulse that ends the last stall: the scan ends in the turn that shows what it found.
    (void)waitUntil([] { return false; }, 50ms);
    report("Desktop files: longest stall while 9,000 files are rescanned", meter.longestMilliseconds(), 50, "ms");
}

SCENARIO(LocalFilesOrganize)
{
    WorkspaceFixture fixture;
    const ScratchFolder scratch;
    const QByteArray line = "负责支付系统的架构设计 and cut the settlement time from hours to minutes.\n";
    // Sizes here are bytes: the line has 85 bytes but 63 characters, so 705 repeats make 59,925
    // bytes and 44,415 characters.
    for (int file = 0; file < LocalFilesModel::batchLimit; ++file)
        scratch.write(u"Work/%1.md"_s.arg(file), line.repeated(60'000 / line.size()));
    await(fixture.app.localContext->addFolderURLs({scratch.path("Work")}, false));
    LocalContextManager &manager = *fixture.app.localContext;
    manager.selectAllVisible(manager.items.value(), LocalFilesModel::batchLimit);

    const auto model = std::make_shared<LocalFilesModel>(fixture.app);
    const WindowDriver window(localFilesPage(model.get()), {1180, 760});
    const StallMeter meter;
    model->runAIOrganize();
    require(waitUntil([&] { return !model->organizing.value(); }, 120s), "Organizing did not end.");
    require(model->errorMessage.value().isEmpty() && manager.pendingCount() == 0, "Organizing failed.");
    report("Desktop files: longest stall while 30 x 45,000 characters are organised", meter.longestMilliseconds(), 50,
        "ms");
}
