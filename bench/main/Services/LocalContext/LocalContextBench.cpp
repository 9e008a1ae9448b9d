/*
 * Measures finding, reading and searching local documents: a folder scan, the beginning of a large
 * text, and a search over many files. Each scenario builds its files before timing, repeats the
 * work seven times and reports the median. Results are checked against exact counts, so a fast but
 * wrong answer throws instead of passing.
 */
#include "Services/Documents/DesktopTextExtractor.h"
#include "Services/LocalContext/CodexWorkspaceExecutor.h"
#include "Services/LocalContext/LocalContextManager.h"
#include "support/Measure.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"

namespace {

constexpr int runs = 7;

QByteArray prose(qsizetype bytes)
{
    // Size is counted in UTF-8 bytes, and whole lines keep characters intact. A line is 86 bytes,
    // so 40,000 gives 465 lines, or 39,990 bytes.
    const QByteArray line = "负责支付系统的架构设计 and cut the settlement time from hours to minutes.\r\n";
    return line.repeated(bytes / line.size());
}

void require(bool condition)
{
    if (!condition)
        throw std::logic_error("The measured work gave a wrong result.");
}

} // namespace

SCENARIO(LocalContextScan)
{
    // Documents are so rare that the scan passes nearly every file before it reaches its limit.
    const ScratchFolder scratch;
    for (int index = 0; index < 50'000; ++index)
        scratch.write(u"%1/%2.%3"_s.arg(index / 100).arg(index).arg(index % 160 == 0 ? "md" : "png"));

    LocalContextManager manager(false);
    await(manager.addFolderURLs({scratch.path()}, false));
    report(
        "Scan of a tree of 50,000 files", medianMilliseconds(runs, [&] { await(manager.scanAll(false)); }), 200, "ms");
    // Multiples of 160 below 50,000 make 313 documents, of which 300 are kept. Checking after all
    // runs also shows that rescanning adds no duplicates.
    require(manager.items.value().size() == 300);
}

SCENARIO(LocalContextLargeText)
{
    const ScratchFolder scratch;
    const QString path = scratch.write("large.txt", prose(20 << 20));
    const auto extract = [&] {
        require(await(DesktopTextExtractor::extractText(path, contextTextLimit)).size() == 45'015);
    };
    report("First 45,000 characters of a 20 MiB text", medianMilliseconds(runs, extract), 50, "ms");
}

SCENARIO(LocalContextSearch)
{
    const ScratchFolder scratch;
    // Every tenth file ends in "Deadline", which gives the 22 matches expected below. At the very
    // end, it makes the search read those files through, and the lower-case query requires
    // ignoring case.
    for (int index = 0; index < 220; ++index)
        scratch.write(u"%1.md"_s.arg(index), prose(40'000) + (index % 10 == 0 ? "Deadline" : ""));

    const auto search = [&] {
        const auto output = await(CodexWorkspaceExecutor::execute(
            {{.id = "ROOT", .path = scratch.path()}}, {.rootId = "ROOT", .action = "grep_files", .query = "deadline"}));
        require(output.data["matches"].array()->size() == 22);
    };
    report("Search over 220 text files of 40 KB", medianMilliseconds(runs, search), 300, "ms");
}
