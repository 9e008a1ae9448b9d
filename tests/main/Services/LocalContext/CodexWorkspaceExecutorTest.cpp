/*
 * Runs workspace requests against a real folder tree and compares the JSON data or the error text
 * that comes back. Requests pass through the fixture, which authorises the scratch folder's "proj"
 * as the one root and splits the outcome into a data check and an error check. The tests cover
 * listing, finding, searching and reading, the limits on them, and paths that try to leave the
 * root or reach hidden files.
 */
#include "Services/LocalContext/CodexWorkspaceExecutor.h"

#include "Core/Json.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"

#include <filesystem>

namespace {

// Refusals are compared word for word, so a change of wording in the executor has to be repeated
// here.
const QString stepsUp = "路径禁止越出已授权目录范围。";
const QString leadsOut = "目标路径超出已授权目录安全边界。";
const QString noFile = "文件不存在或目标是文件夹。";
const QString sensitive = "出于安全保护，已阻止读取敏感密钥/环境变量文件。";

class WorkspaceTools : public testing::Test {
protected:
    CodexWorkspaceExecutor::ExecutionOutput run(WorkspaceToolRequest request)
    {
        // The request is a copy, so the root can be filled in here and the tests need not name it.
        request.rootId = "ROOT";
        return await(CodexWorkspaceExecutor::execute({{.id = "ROOT", .path = scratch.path("proj")}}, request));
    }

    JSONValue dataOf(const WorkspaceToolRequest &request)
    {
        const auto output = run(request);
        EXPECT_EQ(output.status, "ok");
        EXPECT_EQ(output.error, std::nullopt);
        return output.data;
    }

    // Both sides go through the same encoder, so the spacing of the expected text does not matter,
    // and a failure prints two comparable strings.
    void expectData(const WorkspaceToolRequest &request, const QByteArray &expected)
    {
        EXPECT_EQ(json::encode(dataOf(request)), json::encode(json::decode<JSONValue>(expected)));
    }

    // Besides the status this insists on empty data, so a refusal cannot carry part of a result.
    QString errorOf(const WorkspaceToolRequest &request)
    {
        const auto output = run(request);
        EXPECT_EQ(output.status, "error");
        EXPECT_TRUE(output.data.isEmpty());
        return output.error.value_or(QString());
    }

    ScratchFolder scratch;
};

TEST_F(WorkspaceTools, ListsDepthFirstByName)
{
    // Written without a text, a file holds the four bytes "text", hence the sizes of 4 below.
    for (const QString name : {"c", "b.txt", "A.md", "B/x/deep.md", ".hidden", "id_rsa", "dist/a.js", "Tool.app/a"})
        scratch.write("proj/" + name);
    scratch.makeLink("proj/link", "c");

    // What lies in "B" comes directly after it and before "b.txt". By default the walk goes two
    // levels down, so "B/x" is listed but "deep.md" inside it is not. The hidden file, the key
    // file, "dist", the app folder and the link are left out.
    expectData({.action = "list_dir"}, R"({"truncated": false, "entries": [
        {"path": "A.md", "kind": "file", "size": 4}, {"path": "B", "kind": "directory"},
        {"path": "B/x", "kind": "directory"}, {"path": "b.txt", "kind": "file", "size": 4},
        {"path": "c", "kind": "file", "size": 4}]})");
    // Backslashes count as slashes and are dropped at the ends, and a depth of -1 still lists one
    // level.
    expectData({.action = "list_dir", .path = "\\B\\", .depth = -1},
        R"({"truncated": false, "entries": [{"path": "B/x", "kind": "directory"}]})");
    // A limit of 0 is raised to 1, and "truncated" tells that more was there.
    expectData({.action = "list_dir", .maxResults = 0},
        R"({"truncated": true, "entries": [{"path": "A.md", "kind": "file", "size": 4}]})");
    // Starting at a file gives an empty list, not an error.
    expectData({.action = "list_dir", .path = "c"}, R"({"truncated": false, "entries": []})");
}

TEST_F(WorkspaceTools, FindsFilesByAnyPartOfTheirPath)
{
    for (const QString name : {"docs/readme.md", "docs/z.txt", "readme/a.txt"})
        scratch.write("proj/" + name);

    // Blanks and asterisks around the pattern are ignored, and so is case. "readme/a.txt" matches
    // through its folder's name.
    expectData({.action = "find_files", .pattern = " *README* "}, R"({"truncated": false, "matches": [
        {"path": "docs/readme.md", "size": 4}, {"path": "readme/a.txt", "size": 4}]})");
    expectData({.action = "find_files", .maxResults = 1},
        R"({"truncated": true, "matches": [{"path": "docs/readme.md", "size": 4}]})");
}

TEST_F(WorkspaceTools, SearchesTheLinesOfSmallReadableFiles)
{
    scratch.write("proj/a.md", "one\r\ntwo\u2028 \tThe DEADLINE 周五 \nend");
    scratch.write("proj/broken.docx", "deadline");
    // The word starts after 45,000 characters and is not found there.
    scratch.write("proj/late.txt", QByteArray(45'000, 'x') + "deadline");
    scratch.write("proj/large.log", QByteArray("deadline\n").repeated(60'000));
    scratch.write("proj/sub/wide.txt", "deadline" + QByteArray(300, '!'));

    // The raw string closes right after "deadline", and 212 exclamation marks are joined on: 8 +
    // 212 makes a snippet of 220 characters from a line of 308.
    expectData({.action = "grep_files", .query = " Deadline\n"},
        R"({"scanned_files": 4, "matches": [
        {"path": "a.md", "line": 3, "snippet": "The DEADLINE 周五"},
        {"path": "sub/wide.txt", "line": 1, "snippet": "deadline)"
            + QByteArray(212, '!') + "\"}]}");
    EXPECT_EQ(errorOf({.action = "grep_files", .query = "  "}), "grep_files 缺少搜索关键词 query。");
}

TEST_F(WorkspaceTools, WalksStopAtTheirLimits)
{
    for (int index = 100; index < 400; ++index)
        scratch.write(u"proj/many/%1.txt"_s.arg(index));
    scratch.write("proj/deep/2/3/4/5/6/six.txt");
    scratch.write("proj/deep/2/3/4/5/6/7/seven.txt");

    const auto count = [&](const WorkspaceToolRequest &request, const QString &key) {
        return dataOf(request)[key].array()->size();
    };
    EXPECT_EQ(count({.action = "list_dir", .path = "many", .maxResults = 500}, "entries"), 120);
    // The depth of 9 is cut to 5, which gives the folders from "2" to "6" and nothing inside "6".
    EXPECT_EQ(count({.action = "list_dir", .path = "deep", .depth = 9}, "entries"), 5);
    // Finding reaches "six.txt", six levels below the start, but not "seven.txt" one level
    // further.
    EXPECT_EQ(count({.action = "find_files", .path = "deep"}, "matches"), 1);
    // In name order "109.txt" is the tenth file and "119.txt" the twentieth. One match therefore
    // means that the walk gave up before the twentieth file, although three matches were allowed.
    EXPECT_EQ(count({.action = "find_files", .path = "many", .pattern = "9", .maxResults = 3}, "matches"), 1);
    // The two limits are separate: matches end at 40, while the count of scanned files goes on to
    // 220 of the 300.
    EXPECT_EQ(count({.action = "grep_files", .path = "many", .query = "text"}, "matches"), 40);
    EXPECT_EQ(dataOf({.action = "grep_files", .path = "many", .query = "text"})["scanned_files"].number(), 220);
}

TEST_F(WorkspaceTools, ReadsSlicesCountedInCharacters)
{
    // A thumb with a skin tone is two code points but one character to the reader, so the file has
    // 500 + 3 = 503.
    const QByteArray thumb = "👍🏽";
    scratch.write("proj/docs/a.md", thumb.repeated(500) + "end");
    const QByteArray file = R"({"path": "docs/a.md", "filename": "a.md", "total_chars": 503, )";

    // The offset of -5 becomes 0, and the limit of 100 is raised to 500, as "next_offset" shows.
    expectData({.action = "read_file", .path = "/docs\\a.md", .offset = -5, .maxChars = 100},
        file + R"("offset": 0, "next_offset": 500, "content": ")" + thumb.repeated(500) + "\"}");
    expectData({.action = "read_file", .path = "docs/a.md", .offset = 500},
        file + R"("offset": 500, "next_offset": null, "content": "end"})");

    // Adding a length to the largest offset would overflow, so this has to end as an empty slice
    // with nothing after it.
    const JSONValue beyond =
        dataOf({.action = "read_file", .path = "docs/a.md", .offset = std::numeric_limits<qint64>::max()});
    EXPECT_EQ(beyond["content"].string(), "");
    EXPECT_TRUE(beyond["next_offset"].isNull());

    scratch.write("proj/long.txt", QByteArray(50'000, 'x'));
    const JSONValue longest = dataOf({.action = "read_file", .path = "long.txt", .maxChars = 99'999});
    // The total describes the shortened text, not the 50,000 characters of the file, and one slice
    // is cut to 28,000 however much is asked for.
    EXPECT_EQ(longest["total_chars"].number(), 45'015);
    EXPECT_EQ(longest["next_offset"].number(), 28'000);
}

TEST_F(WorkspaceTools, HostilePathsYieldNothingFromOutsideOrHidden)
{
    // "proj2" begins with the root's own name, so comparing paths as plain strings would take it
    // for a part of "proj".
    const QString secret = scratch.write("proj2/secret.txt", "secret");
    scratch.write("proj/.ssh/config", "secret");
    scratch.write("proj/sub/.aws/credentials", "secret");
    scratch.write("proj/server.pem", "secret");
    scratch.makeLink("proj/file-out", secret);
    scratch.makeLink("proj/sibling", "../proj2");
    scratch.makeLink("proj/visible", ".ssh");
    scratch.makeLink("proj/harmless.txt", "server.pem");
    scratch.makeLink("proj/loop", "loop");
    // A link to its own folder lets a path grow to any length without leaving the place.
    scratch.makeLink("proj/self", ".");
    // A name that is not UTF-8, beside a link with the name that decoding makes of it.
    const std::filesystem::path project = scratch.path("proj").toStdString();
    // The path is built with std::filesystem because a QString could not carry the bare byte.
    std::filesystem::create_directory(project / "\xFF");
    std::filesystem::create_symlink("\xFF", project / "undecodable");
    scratch.makeLink("proj/\uFFFD", "../proj2");

    // Literals with the _s suffix keep an embedded NUL, at which a C file call would end the name.
    // An absolute path is looked up below the root and so not found. Sixty links exceed the forty
    // that Linux follows in one path, yet the way out must still be recognised.
    // "sibling/absent.txt" gets the same answer as a file that exists, so the reply does not tell
    // what lies outside.
    const std::pair<QString, QString> cases[] = {
        {"..", stepsUp},
        {"sub/../../proj2/secret.txt", stepsUp},
        {"..\\proj2\\secret.txt", stepsUp},
        {u"..\0/proj2/secret.txt"_s, stepsUp},
        {u"server.pem\0.txt"_s, stepsUp},
        {secret, noFile},
        {"file-out", leadsOut},
        {"sibling", leadsOut},
        {"sibling/secret.txt", leadsOut},
        {"sibling/absent.txt", leadsOut},
        {u"self/"_s.repeated(60) + "sibling/secret.txt", leadsOut},
        {"loop/a", noFile},
        {"undecodable", noFile},
        {u"self/"_s.repeated(100'000) + "file-out", noFile},
        {"", noFile},
        {".ssh", sensitive},
        {".ssh/config", sensitive},
        {"./sub/.aws/credentials", sensitive},
        {"visible", sensitive},
        {"visible/config", sensitive},
        {"server.pem", sensitive},
        {"harmless.txt", sensitive},
    };
    for (const auto &[path, error] : cases) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(errorOf({.action = "read_file", .path = path}), error);
        // The other actions may succeed or fail on these paths. What counts is that their data
        // names none of the protected files and quotes none of their text.
        for (const char *action : {"list_dir", "find_files", "grep_files"}) {
            const QByteArray answer = json::encode(run({.action = action, .path = path, .query = "secret"}).data);
            for (const char *leak : {"secret", "config", "credentials", "server.pem"})
                EXPECT_FALSE(answer.contains(leak)) << answer.constData();
        }
    }
}

TEST_F(WorkspaceTools, ReportsWhatItCannotDo)
{
    // Nothing has been written yet, so the root itself does not exist: reading is refused, while
    // listing gives an empty result.
    EXPECT_EQ(errorOf({.action = "read_file", .path = "etc/passwd"}), noFile) << "while the folder is gone";
    expectData({.action = "list_dir"}, R"({"truncated": false, "entries": []})");

    // Opening a pipe without a writer can block, so the request has to end in an error instead of
    // waiting.
    scratch.makePipe("proj/pipe");
    EXPECT_TRUE(errorOf({.action = "read_file", .path = "pipe"}).startsWith("读取文件失败："));
    EXPECT_EQ(errorOf({.action = "LIST_DIR"}), "不支持的工作区操作：LIST_DIR");
    EXPECT_EQ(await(CodexWorkspaceExecutor::execute({}, {.action = "list_dir"})).error, "未找到已授权的本地目录。");
}

} // namespace
