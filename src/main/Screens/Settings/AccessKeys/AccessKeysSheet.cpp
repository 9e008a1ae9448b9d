#include "Screens/Settings/AccessKeys/AccessKeysSheet.h"

#include "Design/Kit.h"
#include "Screens/Settings/AccessKeys/KeyList.h"
#include "Screens/Settings/AccessKeys/NewKeyForm.h"
#include "Screens/Shared/WithModel.h"

using namespace ui;

namespace {

View header(AccessKeysModel *model)
{
    const Phrase title = text("只读 AI 授权密钥 (MCP)", "Read-Only AI Access Keys (MCP)");
    const Phrase subtitle = text(
        "授权本地 AI 工具通过只读 MCP 检索你的已购/免费面经。", "Grant read-only MCP access for external AI tools.");
    return sheetHeader(title, [=] { model->dismiss(); }, subtitle);
}

View accessKeys(AccessKeysModel *model)
{
    const View content = column({
        header(model),
        bannerStack({{BannerKind::error, model->keys.error}, {BannerKind::error, model->error}}),
        noticeLine(model->infoMessage, 12, Theme::success),
        newKeyForm(model),
        keyList(model).frame({.minHeight = 180, .maxHeight = 280}),
    });
    return content.spacing(14).padding(22).width(540);
}

} // namespace

View accessKeysSheet(Workspace &app, Action dismiss)
{
    return withModel(accessKeys, app, dismiss);
}
