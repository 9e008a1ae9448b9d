#include "Screens/LocalFiles/WorkMemorySetup.h"

#include "Core/TextRules.h"

#include "Platform/Configuration.h"

#include <QStringList>

namespace {

/// Every work-memory key that the service makes begins so.
constexpr auto keyPrefix = "qvm_";

QString lines(const QStringList &all)
{
    return all.join(u'\n');
}

QString trimmedSlashes(QString text)
{
    while (text.endsWith(u'/'))
        text.chop(1);
    while (text.startsWith(u'/'))
        text.remove(0, 1);
    return text;
}

QString keyOr(const QString &apiKey)
{
    return apiKey.isEmpty() ? keyPlaceholder() : apiKey;
}

} // namespace

Phrase title(CodexConnectMode mode)
{
    switch (mode) {
    case CodexConnectMode::mcp:
        return text("标准 MCP（推荐）", "Standard MCP");
    case CodexConnectMode::direct:
        return text("直连 Prompt", "Direct Prompt");
    }
    Q_UNREACHABLE();
}

QString title(MCPClientTarget client)
{
    switch (client) {
    case MCPClientTarget::codex:
        return u"Codex CLI"_s;
    case MCPClientTarget::claudeCode:
        return u"Claude Code"_s;
    case MCPClientTarget::cursorJson:
        return u"Cursor / JSON"_s;
    case MCPClientTarget::stdio:
        return u"本地 Stdio"_s;
    }
    Q_UNREACHABLE();
}

WorkMemoryAddresses WorkMemoryAddresses::configured()
{
    return of(configuration().apiURL, configuration().webPage(u"/downloads/quorvanta-memory-mcp.py"_s));
}

WorkMemoryAddresses WorkMemoryAddresses::of(const QUrl &service, const QUrl &bridgeScript)
{
    return {.base = trimmedSlashes(service.toString()), .bridgeScript = bridgeScript.toString()};
}

QString keyPlaceholder()
{
    return u"<你的 "_s + QLatin1String(keyPrefix) + u"... 密钥>"_s;
}

QString renderedMCPConfig(MCPClientTarget client, const WorkMemoryAddresses &addresses, const QString &apiKey)
{
    const QString key = shellQuoted(keyOr(apiKey));
    const QString endpoint = shellQuoted(addresses.endpoint());
    switch (client) {
    case MCPClientTarget::codex:
        return lines({
            u"# 1. 导出 Quorvanta Work Memory 密钥（标准 Remote Streamable HTTP MCP，无需下载脚本）"_s,
            u"export QUORVANTA_MEMORY_KEY=\"%1\""_s.arg(key),
            {},
            u"# 2. 一键注册标准 MCP 到 Codex CLI"_s,
            u"codex mcp add quorvanta-memory \\"_s,
            u"  --url \"%1\" \\"_s.arg(endpoint),
            u"  --bearer-token-env-var QUORVANTA_MEMORY_KEY"_s,
        });
    case MCPClientTarget::claudeCode:
        return lines({
            u"# 1. 导出 Quorvanta Work Memory 密钥"_s,
            u"export QUORVANTA_MEMORY_KEY=\"%1\""_s.arg(key),
            {},
            u"# 2. 一键注册标准 HTTP MCP 到 Claude Code"_s,
            u"claude mcp add --transport http quorvanta-memory \"%1\" \\"_s.arg(endpoint),
            u"  --header \"Authorization: Bearer ${QUORVANTA_MEMORY_KEY}\""_s,
        });
    case MCPClientTarget::cursorJson:
        return lines({
            u"{"_s,
            u"  \"mcpServers\": {"_s,
            u"    \"quorvanta-memory\": {"_s,
            u"      \"type\": \"http\","_s,
            u"      \"url\": \"%1\","_s.arg(jsonEscaped(addresses.endpoint())),
            u"      \"headers\": {"_s,
            u"        \"Authorization\": \"Bearer %1\""_s.arg(jsonEscaped(keyOr(apiKey))),
            u"      }"_s,
            u"    }"_s,
            u"  }"_s,
            u"}"_s,
        });
    case MCPClientTarget::stdio:
        return lines({
            u"# 本地 Stdio MCP 桥接（兼容仅支持 stdio 的 MCP 客户端，Python 3.10+ 零依赖）"_s,
            u"mkdir -p ~/.quorvanta && curl -fsSL \"%1\" -o ~/.quorvanta/quorvanta-memory-mcp.py"_s.arg(
                shellQuoted(addresses.bridgeScript)),
            u"export QUORVANTA_MEMORY_KEY=\"%1\""_s.arg(key),
            {},
            u"codex mcp add quorvanta-memory \\"_s,
            u"  --env QUORVANTA_MEMORY_KEY=\"${QUORVANTA_MEMORY_KEY}\" \\"_s,
            u"  --env QUORVANTA_API_BASE=\"%1\" \\"_s.arg(shellQuoted(addresses.base)),
            u"  -- python3 ~/.quorvanta/quorvanta-memory-mcp.py"_s,
        });
    }
    Q_UNREACHABLE();
}

QString renderedDirectPrompt(const WorkMemoryAddresses &addresses, const QString &apiKey)
{
    const QString key = keyOr(apiKey);
    const QString &base = addresses.base;
    return lines({
        u"请作为我的「双层工作记忆（Work Memory）档案整理官」，全面阅读当前目录（以及我指定的项目/文档目录）里的全部历史工作资料，事无巨细地整理并写入我的 Quorvanta 双层工作记忆系统。"_s,
        {},
        u"### 接入信息（请勿在公开仓库或日志中回显密钥）"_s,
        u"- API Base: `%1/api/memory/agent`"_s.arg(base),
        u"- Authorization Header: `Authorization: Bearer %1`"_s.arg(key),
        {},
        u"### 执行步骤"_s,
        // The agent runs this line in a shell.
        u"1. 先查看已有工作记忆结构：`curl -fsS -H \"Authorization: Bearer %1\" \"%2/api/memory/agent/overview\"`"_s
            .arg(shellQuoted(key), shellQuoted(base)),
        u"2. 逐份精读 README、架构设计文档、PRD、述职/周报/季报、复盘报告、核心代码和 `git log --stat`（自动跳过 `.git`、`node_modules`、`.env` 和密钥文件），宁细勿粗地拆解 direction / responsibility / context / execution / decision / outcome / challenge / collaboration / skill_artifact，每条附带原文摘录 `evidence_quote`，涉及内部机密的信息设 `visibility: \"private\"`。"_s,
        u"3. 边读边分批 POST 写入 Layer 1 事实库：`%1/api/memory/agent/facts/batch`（JSON 字段：`source_name`, `source_type=\"workspace_file\"`, `source_path`, `facts:[{organization, business_unit, role_title, direction, project_name, time_range, category, title, detail, metrics, tags, evidence_quote, visibility}]`）。"_s
            .arg(base),
        u"4. 全部写入完成后，调用 `PUT %1/api/memory/agent/career-memory`（或 `POST %1/api/memory/agent/career-memory/rebuild`）平铺直叙还原 Layer 2 工作历史（自动保留基本信息与 `## 仅自己查看`）。"_s
            .arg(base),
        u"5. 最后向我汇报精读文件清单、新增/归并事实条数、覆盖的方向与项目，以及待我核对的矛盾点或缺失时间线。"_s,
    });
}

QString distillationPrompt()
{
    return lines({
        u"请作为我的「双层工作记忆（Work Memory）档案整理官」，通过已接入的 `quorvanta-memory` 标准 MCP 工具全面整理当前目录（及我指定的项目/文档目录），写入我的 Quorvanta 双层工作记忆："_s,
        {},
        u"1. 先调用 `get_memory_overview` 了解已有公司、方向、项目命名与最近来源；必要时用 `search_memory_facts` 核对已有事实，保持命名一致。"_s,
        u"2. 逐份精读 README、架构设计文档、PRD、述职/周报/季报、复盘报告、核心代码与 `git log --stat`（跳过 `.git`、`node_modules`、`dist`、`build`、`.env` 和密钥文件）。"_s,
        u"3. 边读边分批调用 `upsert_memory_facts`（每批 10-40 条，`source_type=\"workspace_file\"`）事无巨细写入 Layer 1 事实库：覆盖 direction / responsibility / context / execution / decision / outcome / challenge / collaboration / skill_artifact，附带量化 `metrics` 与原文 `evidence_quote`；不确定的标注 `confidence=\"needs_verify\"`，内部敏感信息设 `visibility=\"private\"`。若需修正未锁定的旧事实，调用 `update_memory_fact`。"_s,
        u"4. 全部写入完成后，调用 `rebuild_career_memory`（或 `write_career_memory` 平铺直叙还原完整工作历史，服务端会自动保留基本信息与 `## 仅自己查看` 隐私区）。"_s,
        u"5. 最后向我汇报：精读文件清单、新增/更新/归并事实条数、冲突项及待核对的时间线。"_s,
    });
}
