#include "Screens/Settings/FileAccessRow.h"

#include "Design/Kit.h"
#include "Screens/Settings/RowKit.h"
#include "Services/LocalContext/LocalContextManager.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

Phrase folderCountText(qsizetype count)
{
    return count > 0 ? text("已授权 %1 个目录", "%1 Folder(s)").arg(count) : text("未授权", "Not Connected");
}

View popoverAction(State<bool> open, const QString &iconName, Text title, Action action)
{
    const View content = row({glyph(iconName, Theme::Type::headline).color(Theme::muted), label(title).lineLimit(1)})
                             .spacing(Theme::Space::small);
    return popoverEntry(content).onClick([=] {
        open.set(false);
        action();
    });
}

View actions(SettingsModel *model, State<bool> open)
{
    const LocalContextManager *manager = model->app.localContext.get();
    const View connect = popoverAction(
        open, "plus", text("一键授权桌面 (Desktop)", "Connect Desktop"), [=] { model->connectDesktop(); });
    const View manage = popoverAction(
        open, "folder", text("管理桌面资料", "Manage Desktop Files"), [=] { model->app.openLocalContext(); });
    const View permissions = popoverAction(open, "setting", text("打开文件夹权限设置", "Open Folder Permissions"),
        [=] { manager->openSystemPrivacySettings(); });
    return popoverList({
        when([=] { return !manager->hasDesktopAuthorized(); }, connect),
        manage,
        divider().padding(0, Theme::Space::nudge),
        permissions,
    });
}

} // namespace

View fileAccessRow(SettingsModel *model)
{
    const DesktopSettingsRow content{
        .icon = "folder",
        .title = text("桌面文件与本地资料", "Desktop File Access"),
        .subtitle =
            text("读取桌面或指定目录的简历、笔记并整理入库", "Scan Desktop or selected folders into your library"),
        .value = [=] { return folderCountText(model->app.localContext->folders.value().size()); },
    };
    const State<bool> open;
    return linkRow(content)
        .onClick([open] { open.toggle(); })
        .popover(open, actions(model, open).minWidth(Theme::Size::folderMenu), Placement::BelowTrailing);
}
