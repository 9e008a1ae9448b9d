#include "Screens/Settings/AccessKeys/AccessKeysSheet.h"

#include "Design/Kit.h"
#include "Screens/Settings/AccessKeys/KeyList.h"
#include "Screens/Settings/AccessKeys/NewKeyForm.h"
#include "Screens/Shared/WithModel.h"

using namespace ui;

namespace {

View accessKeys(AccessKeysModel *model)
{
    const View form = column({
        noticeLine(model->infoMessage, Theme::Type::small, Theme::success),
        newKeyForm(model),
        keyList(model).frame({.minHeight = Theme::Size::keyList,
            .idealHeight = Theme::Size::keyList,
            .maxHeight = Theme::Size::tallestKeyList}),
    });
    return sheetFrame(
        {
            .title = text("只读 AI 授权密钥 (MCP)", "Read-Only AI Access Keys (MCP)"),
            .subtitle = text("授权本地 AI 工具通过只读 MCP 检索你的已购/免费面经。",
                "Grant read-only MCP access for external AI tools."),
            .close = [=] { model->dismiss(); },
            .errors = {{BannerKind::error, model->keys.error}, {BannerKind::error, model->error}},
            .width = Theme::Size::Sheet::form,
        },
        form.spacing(Theme::Space::card));
}

} // namespace

View accessKeysSheet(Workspace &app, Action dismiss)
{
    return withModel(accessKeys, app, dismiss);
}
