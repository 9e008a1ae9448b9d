#include "Screens/LocalFiles/WorkMemoryCard.h"

#include "Design/Kit.h"
#include "Screens/LocalFiles/LocalFilesModel.h"

using namespace ui;

namespace {

View header(LocalFilesModel *model, bool collapsible, Flag open)
{
    const View badge = label(u"MCP · Codex"_s)
                           .font(Theme::Type::caption, Weight::Semibold)
                           .color(Theme::primaryButtonInk)
                           .lineLimit(1)
                           .padding(Theme::Space::small, Theme::Space::tight)
                           .background(Theme::accentButton, capsule);
    const Flag showsPrefix = [=] { return !open() && !model->codexKeyPrefix.value().isEmpty(); };
    const View prefix = label([model] { return model->codexKeyPrefix.value() + u"****"_s; })
                            .font(Theme::Type::caption)
                            .monospaced()
                            .color(Theme::success)
                            .lineLimit(1);
    const View toggle = row({
                                label(either(open, text("收起", "Collapse"), text("展开配置", "Expand")))
                                    .font(Theme::Type::footnote, Weight::Medium),
                                icon(either(open, u"chevron.up"_s, u"chevron.down"_s), Theme::Type::disclosureChevron)
                                    .weight(Weight::Semibold),
                            })
                            .spacing(Theme::Space::tight)
                            .color(Theme::ink)
                            .padding(Theme::Space::small, Theme::Space::tight)
                            .background(Theme::clear.onHover(Theme::subtle), Theme::Radius::small)
                            .onClick([model] { model->codexExpanded = !model->codexExpanded.value(); });
    return row({
                   badge,
                   label(text("工作记忆接入", "Work Memory MCP"))
                       .font(Theme::Type::emphasis, Weight::Semibold)
                       .color(Theme::ink)
                       .lineLimit(1),
                   when(showsPrefix, prefix),
                   spacer(),
                   collapsible ? toggle : View(),
               })
        .spacing(Theme::Space::small);
}

View modeSwitch(LocalFilesModel *model)
{
    const auto segment = [model](CodexConnectMode mode) {
        const Flag chosen = [=] { return model->codexMode.value() == mode; };
        return label(title(mode))
            .font(Theme::Type::footnote, either(chosen, Weight::Semibold, Weight::Medium))
            .color(either(chosen, Theme::ink, Theme::muted))
            .lineLimit(1)
            .padding(Theme::Space::control, Theme::Space::tight)
            .background(either(chosen, Theme::surface, Theme::clear), Theme::Radius::control)
            .border(either(chosen, Theme::border, Theme::clear))
            .selected(chosen)
            .onClick([=] { model->codexMode = mode; });
    };
    return row({segment(CodexConnectMode::mcp), segment(CodexConnectMode::direct)})
        .padding(Theme::Space::tight)
        .background(Theme::subtle, Theme::Radius::medium);
}

View clientChips(LocalFilesModel *model)
{
    const auto chip = [model](MCPClientTarget client) {
        const Flag chosen = [=] { return model->mcpClient.value() == client; };
        return label(title(client))
            .font(Theme::Type::footnote, either(chosen, Weight::Semibold, Weight::Regular))
            .color(either(chosen, Theme::ink, Theme::muted))
            .lineLimit(1)
            .padding(Theme::Space::control, Theme::Space::tight)
            .background(either(chosen, Theme::subtle, Theme::clear), capsule)
            .border(either(chosen, Theme::border, Theme::border.opacity(0.6)))
            .selected(chosen)
            .onClick([=] { model->mcpClient = client; });
    };
    const View chips = row({
                               chip(MCPClientTarget::codex),
                               chip(MCPClientTarget::claudeCode),
                               chip(MCPClientTarget::cursorJson),
                               chip(MCPClientTarget::stdio),
                           })
                           .spacing(Theme::Space::snug);
    return horizontalScroll(chips);
}

View actions(LocalFilesModel *model)
{
    const Flag busy = model->codexBusy;
    const Flag direct = [model] { return model->codexMode.value() == CodexConnectMode::direct; };
    const Phrase generating = text("生成中…", "Generating…");
    const View mcp = group({
        brandButton(either(busy, generating, text("复制 MCP 配置", "Copy MCP")), u"cable.connector"_s)
            .disabled(busy)
            .onClick([model] { model->copyMCPSetupCommand(); }),
        secondaryButton(text("整理 Prompt", "Prompt"), u"doc.on.doc"_s).onClick([model] {
            model->copyDistillationPrompt();
        }),
    });
    const View prompt = brandButton(either(busy, generating, text("复制直连 Prompt", "Copy Prompt")), u"terminal"_s)
                            .disabled(busy)
                            .onClick([model] { model->generateAndCopyCodexPrompt(); });
    const View previewSwitch =
        secondaryButton(either(model->showCodexPreview, text("收起", "Hide"), text("查看", "Preview")))
            .onClick([model] { model->showCodexPreview = !model->showCodexPreview.value(); });
    return row({when(direct, prompt, mcp), previewSwitch}).spacing(Theme::Space::small);
}

View keyLine(LocalFilesModel *model)
{
    const Text words = [model] {
        const QString prefix = model->codexKeyPrefix;
        const QString endpoint = model->mcpEndpointURL();
        return text("已就绪专属密钥 %1****（Endpoint: %2 · 含 7 个标准工具与 2 个内置 MCP Prompt）。",
            "Ready with key %1**** (Endpoint: %2).")
            .arg(prefix, endpoint)();
    };
    return when(notEmpty(model->codexKeyPrefix), label(words).font(Theme::Type::footnote).color(Theme::success));
}

View preview(LocalFilesModel *model)
{
    const Text shown = [model] {
        return model->codexMode.value() == CodexConnectMode::direct ? model->renderedDirectPrompt()
                                                                    : model->renderedMCPConfig();
    };
    const View body = label(shown).font(Theme::Type::footnote).monospaced().color(Theme::ink).selectable().fillWidth();
    const View box = scroll(body.padding(Theme::Space::control))
                         .maxHeight(Theme::Size::configPreview)
                         .fixedHeight()
                         .background(Theme::subtle, Theme::Radius::control);
    return when(model->showCodexPreview, box);
}

View content(LocalFilesModel *model)
{
    const Flag mcp = [model] { return model->codexMode.value() == CodexConnectMode::mcp; };
    return column(
        {
            modeSwitch(model),
            label(
                text("支持标准 Remote Streamable HTTP MCP（零本地脚本）与本地 Stdio MCP，也支持一键复制直连 Prompt，让 "
                     "Codex / Claude Code / Cursor 直接读写你的双层工作记忆。",
                    "Supports standard Remote Streamable HTTP MCP (zero local script), local stdio MCP, or a direct "
                    "self-contained prompt for Codex, Claude Code, and Cursor."))
                .font(Theme::Type::small)
                .color(Theme::muted),
            when(mcp, clientChips(model)),
            actions(model),
            keyLine(model),
            preview(model),
        })
        .spacing(Theme::Space::control);
}

} // namespace

View workMemoryCard(LocalFilesModel *model, bool collapsible)
{
    const Flag open = collapsible ? Flag(model->codexExpanded) : Flag(true);
    const View card =
        column({header(model, collapsible, open), when(open, content(model))})
            .spacing(either(open, Theme::Space::control, 0))
            .padding([open] {
                return open()
                    ? QMargins(Theme::Space::card, Theme::Space::card, Theme::Space::card, Theme::Space::card)
                    : QMargins(Theme::Space::card, Theme::Space::medium, Theme::Space::card, Theme::Space::medium);
            });
    return card.fillWidth().desktopCard(Theme::Radius::card);
}
