/*
 * Composes the agent's instructions by cleaning the slashes off the base and joining fixed text
 * with the base and the key.
 */
#include "Services/DesktopAPI/CodexMemoryPrompt.h"

#include "Core/TextRules.h"

// Takes `base` by value because it is trimmed in place. The returned text holds the key in
// readable form twice, in the header line and in the curl command, so it needs the same care as
// the key.
QString codexMemoryPrompt(QString base, const QString &key)
{
    // Each path below follows the base with exactly one slash.
    while (base.startsWith(u'/'))
        base.remove(0, 1);
    // Every path below brings its own leading slash: "host//" becomes "host", then
    // "host/api/memory/agent".
    while (base.endsWith(u'/'))
        base.chop(1);
    // The pieces are joined with `+` and not filled in through `arg()`, so a percent sign in the
    // base or the key cannot be taken for a place marker. The curl command passes both through
    // `shellQuoted` because that line is meant for a shell; the other places take them as they
    // are.
    return QStringLiteral("请作为我的「双层工作记忆（Work "
                          "Memory）档案整理官」，全面阅读当前目录（以及我指定的项目/文档目录）里的全部"
                          "历史工作资料，事无巨细地整理并写入我的 Quorvanta 双层工作记忆系统。\n\n"
                          "### 接入信息（请勿在公开仓库或日志中回显密钥）\n- API Base: `")
        + base + QStringLiteral("/api/memory/agent`\n- Authorization Header: `Authorization: Bearer ") + key
        + QStringLiteral("`\n\n### 执行步骤\n1. 先查看已有记忆结构：`curl -fsS -H \"Authorization: Bearer ")
        + shellQuoted(key) + QStringLiteral("\" \"") + shellQuoted(base)
        + QStringLiteral(
            "/api/memory/agent/overview\"`\n2. 逐份精读 README、架构文档、PRD、述职/周报/复盘、核心代码和 git "
            "log（自动跳过 "
            "`.git`、`node_modules`、`.env` 和密钥文件），宁细勿粗地拆解 direction / responsibility / context / "
            "execution / decision / outcome / challenge / collaboration / skill_artifact，每条附 "
            "`evidence_quote`，内部敏感细节标 `visibility: \"private\"`。\n3. 边读边分批 POST 写入 Layer 1 事实库：`")
        + base
        + QStringLiteral("/api/memory/agent/facts/batch`（字段：`source_name`, `source_type=\"workspace_file\"`, "
                         "`source_path`, `facts:[{organization, business_unit, role_title, direction, project_name, "
                         "time_range, category, title, detail, metrics, tags, evidence_quote, visibility}]`）。\n"
                         "4. 全部写入完成后，调用 `PUT ")
        + base + QStringLiteral("/api/memory/agent/career-memory`（或 `POST ") + base
        + QStringLiteral(
            "/api/memory/agent/career-memory/rebuild`）平铺直叙还原 Layer 2 工作历史（自动保留基本信息与 "
            "`## 仅自己查看`）。\n5. 最后汇报精读文件清单、新增/归并事实数量，以及待我核对的矛盾点或缺失时间线。");
}
