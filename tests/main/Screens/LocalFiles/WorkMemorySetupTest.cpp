/*
 * Checks the setup text offered for connecting an agent to the work memory, first against literal
 * text for ordinary values and then by having a real shell and a JSON decoder read awkward values
 * back. shellRuns defines its own versions of commands that the setup may call, so nothing is
 * registered or fetched and the quoting alone decides the result.
 */
#include "Screens/LocalFiles/WorkMemorySetup.h"

#include "Core/Json.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"

#include <QProcess>

namespace {

const auto addresses =
    WorkMemoryAddresses::of(QUrl(u"https://api.example.com/"_s), QUrl(u"https://example.com/b.py"_s));

/// What the shell prints when it runs the setup and then `then`, in a folder of its own that goes with it. The agents'
/// commands only print their arguments.
QString shellRuns(const QString &setup, const QString &then)
{
    const ScratchFolder folder;
    QProcess shell;
    // Shell functions win over programs of the same name, so the setup reaches these instead.
    // codex appends one argument per line to `arguments` in the scratch folder, where `then` can
    // read it.
    const QString commands =
        u"codex() { printf '%s\\n' \"$@\" >> arguments; }\n"_s + u"claude() { :; }\nmkdir() { :; }\ncurl() { :; }\n"_s;
    shell.setWorkingDirectory(folder.path());
    shell.start(u"sh"_s, {u"-c"_s, commands + setup + u'\n' + then});
    shell.waitForFinished();
    return QString::fromUtf8(shell.readAllStandardOutput());
}

TEST(WorkMemorySetup, OrdinaryValuesStandAsTheyAre)
{
    EXPECT_EQ(addresses.endpoint(), "https://api.example.com/api/memory/mcp");
    EXPECT_EQ(renderedMCPConfig(MCPClientTarget::codex, addresses, u"qvm_abc"_s),
        "# 1. 导出 Quorvanta Work Memory 密钥（标准 Remote Streamable HTTP MCP，无需下载脚本）\n"
        "export QUORVANTA_MEMORY_KEY=\"qvm_abc\"\n"
        "\n"
        "# 2. 一键注册标准 MCP 到 Codex CLI\n"
        "codex mcp add quorvanta-memory \\\n"
        "  --url \"https://api.example.com/api/memory/mcp\" \\\n"
        "  --bearer-token-env-var QUORVANTA_MEMORY_KEY");
    EXPECT_TRUE(renderedMCPConfig(MCPClientTarget::stdio, addresses, {})
            .contains("export QUORVANTA_MEMORY_KEY=\"<你的 qvm_... 密钥>\"\n"));
    EXPECT_TRUE(renderedDirectPrompt(addresses, u"qvm_abc"_s)
            .contains("`curl -fsS -H \"Authorization: Bearer qvm_abc\" "
                      "\"https://api.example.com/api/memory/agent/overview\"`"));
    EXPECT_FALSE(distillationPrompt().contains("qvm_"));
}

TEST(WorkMemorySetup, AKeyThatLooksLikeShellOrJsonIsReadBackWhole)
{
    // Inside double quotes, each special part would change the value unless escaped: the quote
    // ends the string, `$(touch x)` and the backquotes run commands, and `$HOME` is expanded.
    const QString key = u"qvm_\"$(touch x)`id`\\$HOME"_s;
    for (const MCPClientTarget client : {MCPClientTarget::codex, MCPClientTarget::claudeCode, MCPClientTarget::stdio})
        EXPECT_EQ(shellRuns(renderedMCPConfig(client, addresses, key), u"printf %s \"$QUORVANTA_MEMORY_KEY\""_s), key);

    // The expectation below uses odd.base and not this literal, since QUrl may percent-encode some
    // of these characters.
    const auto odd = WorkMemoryAddresses::of(QUrl(u"https://api.example.com/$x\"`/"_s), QUrl());
    const QString arguments = shellRuns(renderedMCPConfig(MCPClientTarget::stdio, odd, key), u"cat arguments"_s);
    // The closing newline makes sure that the argument ends where the base ends.
    EXPECT_TRUE(arguments.contains(u"QUORVANTA_API_BASE="_s + odd.base + u'\n')) << arguments.toStdString();

    const JSONValue config = json::decode<JSONValue>(renderedMCPConfig(MCPClientTarget::cursorJson, odd, key).toUtf8());
    const JSONValue server = config["mcpServers"]["quorvanta-memory"];
    EXPECT_EQ(server["headers"]["Authorization"].string().value_or(""), u"Bearer "_s + key);
    EXPECT_EQ(server["url"].string().value_or(""), odd.endpoint());
}

} // namespace
