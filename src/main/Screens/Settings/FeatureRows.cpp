#include "Screens/Settings/FeatureRows.h"

#include "Design/Kit.h"
#include "Localisation/DesktopL10n.h"
#include "Screens/Rubric/RubricEditorSheet.h"
#include "Screens/Settings/AccessKeys/AccessKeysSheet.h"
#include "Screens/Settings/RowKit.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

QList<Option> answerStyleOptions()
{
    QList<Option> options;
    for (const LiveAnswerStyle style : allAnswerStyles)
        options.append({.id = optionId(style), .label = title(style), .detail = detailOf(style)});
    return options;
}

} // namespace

View teleprompterRow(Workspace &app)
{
    const Phrase subtitle = text("快捷键 %1 · 置顶于会议窗口上方", "Shortcut %1 · Floats above meeting apps");
    const DesktopSettingsRow content{
        .icon = "waveform",
        .title = text("桌面悬浮提词器", "Floating Teleprompter"),
        .subtitle = [subtitle, &app] { return subtitle.arg(app.shortcut.value()); },
    };
    const View toggle = secondaryButton(either(app.panelVisible, text("隐藏", "Hide"), text("显示", "Show")));
    return settingsRow(content, toggle.onClick([&app] { app.togglePanel(); }));
}

View answerStyleMenuRow(Workspace &app)
{
    const DesktopSettingsRow content{
        .icon = "filter",
        .title = text("实时提词回答策略", "Prompt Answer Style"),
        .subtitle = [&app] { return detailOf(app.answerStyle); },
        .value = [&app] { return title(app.answerStyle); },
    };
    return choiceRow(content, answerStyleOptions, choice(app.answerStyle), Theme::Size::wideChoiceMenu);
}

View rubricRow(SettingsModel *model)
{
    const DesktopSettingsRow content{
        .icon = "activity",
        .title = DesktopL10n::text("scoring.rubricTitle", text("岗位评分标准", "Job Scoring Rubric")),
        .subtitle = text("自定义 AI 岗位匹配评估维度与权重", "Customize AI job scoring dimensions & weights"),
    };
    const Action dismiss = [=] { model->showRubricEditor = false; };
    const Action onSaved = model->whileAlive([=] { model->noteRubricSaved(); });
    return linkRow(content)
        .onClick([=] { model->showRubricEditor = true; })
        .sheet(model->showRubricEditor, rubricEditorSheet(model->app, dismiss, onSaved));
}

View accessKeysRow(SettingsModel *model)
{
    const DesktopSettingsRow content{
        .icon = "lock",
        .title = text("只读 AI 授权密钥 (MCP)", "Read-Only AI Access Keys (MCP)"),
        .subtitle = text("授权外部 AI 工具通过只读 MCP 检索面经", "Grant read-only MCP access for external AI tools"),
    };
    return linkRow(content)
        .onClick([=] { model->showMCPKeysSheet = true; })
        .sheet(model->showMCPKeysSheet, accessKeysSheet(model->app, [=] { model->showMCPKeysSheet = false; }));
}
