/*
 * Runs one workspace request from the chat service against one authorised folder. `execute` moves
 * the work to a worker, where `perform` finds the folder by its id, has ConfinedFolder clean and
 * resolve the path, and hands the resulting target to the tool that the action names. The tools
 * report problems by throwing a Failure, which `execute` turns into an "error" output. Numbers in
 * a request come from the service, so they are clamped before use.
 */
#include "Services/LocalContext/CodexWorkspaceExecutor.h"

#include "Core/Failure.h"
#include "Core/TextRules.h"
#include "Core/Worker.h"
#include "Services/Documents/DesktopTextExtractor.h"
#include "Services/LocalContext/ConfinedFolder.h"
#include "Services/LocalContext/DesktopFolderScanner.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

// The error texts go to the service, which expects them in Chinese.
namespace CodexWorkspaceExecutor {

namespace {

using Entry = ConfinedFolder::Entry;
using Target = ConfinedFolder::Target;

constexpr qint64 mostResults = 120;
constexpr qint64 deepestListing = 5;
constexpr qint64 findDepth = 6;
// Find filters after the walk, so it must visit more entries than it returns: for 120 results, up
// to 480.
constexpr qint64 findVisitsPerResult = 4;
// Folders count towards these entries as well, though only files are searched.
constexpr ConfinedFolder::WalkLimits grepWalk{.maxLevel = 5, .maxEntries = 220};
constexpr qint64 largestGrepFile = 500'000;
constexpr qsizetype snippetLength = 220;
constexpr qint64 shortestRead = 500;
constexpr qint64 longestRead = 28'000;

qint64 resultLimit(const WorkspaceToolRequest &request)
{
    // 0 becomes 1 and 500 becomes 120.
    return std::clamp<qint64>(request.maxResults, 1, mostResults);
}

// An absent or blank text gives an empty needle, which every string contains. Find then lists
// every file it visits, while grep refuses it.
QString searchText(const std::optional<QString> &given)
{
    return given.value_or(QString()).trimmed().toLower();
}

JSONValue::Object described(const Entry &entry)
{
    JSONValue::Object object{{"path", entry.relativePath}};
    if (entry.size)
        object.insert("size", *entry.size);
    return object;
}

JSONValue::Object listDirectory(const Target &target, const WorkspaceToolRequest &request)
{
    const qint64 limit = resultLimit(request);
    const qint64 depth = std::clamp<qint64>(request.depth, 1, deepestListing);
    JSONValue::Array entries;
    for (const Entry &entry : ConfinedFolder::walk(target, {depth, limit})) {
        JSONValue::Object object = described(entry);
        object.insert("kind", entry.isFolder() ? u"directory"_s : u"file"_s);
        entries.append(object);
    }
    // The walk stops at the limit, so a folder with exactly that many entries is reported as
    // truncated too.
    return {{"entries", entries}, {"truncated", entries.size() >= limit}};
}

JSONValue::Object findFiles(const Target &target, const WorkspaceToolRequest &request)
{
    const qint64 limit = resultLimit(request);
    // Not a glob: "*.PDF" becomes ".pdf", which may then occur anywhere in the relative path,
    // folder names included.
    const QString needle = searchText(request.pattern).remove(u'*');
    JSONValue::Array matches;
    for (const Entry &entry : ConfinedFolder::walk(target, {findDepth, findVisitsPerResult * limit})) {
        if (!entry.isFolder() && matches.size() < limit && entry.relativePath.toLower().contains(needle))
            matches.append(described(entry));
    }
    return {{"matches", matches}, {"truncated", matches.size() >= limit}};
}

// One file that cannot be read must not end the whole search, so its Failure counts as no text.
QString textOrEmpty(const QString &path)
{
    try {
        return DesktopTextExtractor::readText(path, contextTextLimit);
    } catch (const Failure &) {
        return {};
    }
}

void appendMatchingLines(const Entry &file, const QString &needle, qint64 limit, JSONValue::Array &matches)
{
    static const QRegularExpression lineBreak(uR"(\v)"_s);

    // Cut by `contextTextLimit`, so a match further into a long file is not found.
    const QString content = textOrEmpty(file.path);
    // Spares files without a match the split into lines.
    if (!content.toLower().contains(needle))
        return;
    const QStringList lines = content.split(lineBreak);
    for (qsizetype index = 0; index < lines.size() && matches.size() < limit; ++index) {
        if (lines[index].toLower().contains(needle)) {
            const QString snippet = firstCharacters(trimmedSpaces(lines[index]), snippetLength);
            matches.append(JSONValue::Object{{"path", file.relativePath}, {"line", index + 1}, {"snippet", snippet}});
        }
    }
}

JSONValue::Object grepFiles(const Target &target, const WorkspaceToolRequest &request, const std::stop_token &stop)
{
    const QString needle = searchText(request.query);
    // An empty needle would match every line.
    if (needle.isEmpty())
        throw Failure(u"grep_files 缺少搜索关键词 query。"_s);

    QList<Entry> candidates = ConfinedFolder::walk(target, grepWalk);
    // The folder test must come first: a folder has no size, and reading it would be undefined. A
    // file of exactly 500,000 bytes stays in.
    candidates.removeIf([](const Entry &entry) { return entry.isFolder() || *entry.size > largestGrepFile; });

    const qint64 limit = resultLimit(request);
    JSONValue::Array matches;
    for (const Entry &file : std::as_const(candidates)) {
        // Checked between files, so a stop request lets the current file finish and skips the
        // rest.
        if (matches.size() < limit && !stop.stop_requested())
            appendMatchingLines(file, needle, limit, matches);
    }
    return {{"matches", matches}, {"scanned_files", candidates.size()}};
}

// Gives the text of a file that may be read, or throws. The checks run from the name to the disk,
// and the text is extracted only after all of them.
QString readableText(const Target &target)
{
    const Failure sensitive(u"出于安全保护，已阻止读取敏感密钥/环境变量文件。"_s);
    // Comes before the check for existence, so that asking for ".env" gets the same refusal
    // whether or not there is such a file.
    if (target.isHidden())
        throw sensitive;
    if (!target.path || QFileInfo(*target.path).isDir())
        throw Failure(u"文件不存在或目标是文件夹。"_s);
    // The path has its links resolved, so this judges the name of the real file and not that of a
    // link to it.
    if (DesktopFolderScanner::isSensitiveFilename(QFileInfo(*target.path).fileName()))
        throw sensitive;

    try {
        return DesktopTextExtractor::readText(*target.path, contextTextLimit);
    } catch (const Failure &failure) {
        throw Failure(u"读取文件失败："_s + failure.message());
    }
}

// Returns one window of the text. Offsets and lengths count user-perceived characters, and each
// call extracts the text again, so nothing is kept between windows.
JSONValue::Object readFile(const Target &target, const QString &cleanedPath, const WorkspaceToolRequest &request)
{
    const QString content = readableText(target);
    // Counts the extracted text, which `contextTextLimit` has already cut, not the whole file.
    const qint64 total = characterCount(content);
    const qint64 start = std::max<qint64>(request.offset.value_or(0), 0);
    const qint64 length = std::clamp<qint64>(request.maxChars, shortestRead, longestRead);
    // A character may take several UTF-16 units, so the size of the skipped prefix gives the place
    // to cut. An offset past the end leaves an empty rest.
    const QString rest = content.sliced(firstCharacters(content, std::min(start, total)).size());
    // The next offset is null at the end. Of 30,000 characters, a first read of 28,000 names
    // 28,000 as the next offset; the read from there has 2,000 left and names none.
    return {
        {"path", cleanedPath},
        {"filename", QFileInfo(*target.path).fileName()},
        {"total_chars", total},
        {"offset", start},
        {"content", firstCharacters(rest, length)},
        {"next_offset", length < total - start ? JSONValue(start + length) : JSONValue()},
    };
}

JSONValue::Object perform(
    const QList<AuthorizedFolder> &folders, const WorkspaceToolRequest &request, const std::stop_token &stop)
{
    const auto folder = std::ranges::find(folders, request.rootId, &AuthorizedFolder::id);
    if (folder == folders.end())
        throw Failure(u"未找到已授权的本地目录。"_s);

    const QString cleanedPath = ConfinedFolder::cleaned(request.path.value_or(QString()));
    // Done before the action is looked at, so each tool gets a target that has passed the folder's
    // checks, and a bad path fails the same way for all of them.
    const Target target = ConfinedFolder(folder->path).locate(cleanedPath);
    if (request.action == u"list_dir")
        return listDirectory(target, request);
    if (request.action == u"find_files")
        return findFiles(target, request);
    if (request.action == u"grep_files")
        return grepFiles(target, request, stop);
    if (request.action == u"read_file")
        return readFile(target, cleanedPath, request);
    throw Failure(u"不支持的工作区操作："_s + request.action);
}

} // namespace

Task<ExecutionOutput> execute(QList<AuthorizedFolder> folders, WorkspaceToolRequest request)
{
    // Takes copies, since the job runs on another thread.
    const auto work = [folders, request](const std::stop_token &stop) { return perform(folders, request, stop); };
    try {
        co_return {u"ok"_s, co_await onWorker(work), std::nullopt};
    } catch (const Failure &failure) {
        co_return {u"error"_s, {}, failure.message()};
    }
}

} // namespace CodexWorkspaceExecutor
