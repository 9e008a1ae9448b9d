#include "Screens/Settings/AccessKeys/KeyList.h"

#include "Core/TextRules.h"
#include "Design/Kit.h"

using namespace ui;

namespace {

Phrase detailLine(const StoryKey &key)
{
    return text("%1 · 今日 %2/%3 · 过期 %4", "%1 · Today %2/%3 · Expires %4")
        .arg(key.hint, key.servedToday, key.dailyLimit, dayOf(key.expiresAt));
}

View keyRow(AccessKeysModel *model, const StoryKey &key)
{
    const View words = column({
        label(key.label).font(Theme::Type::emphasis, Weight::Semibold),
        label(detailLine(key)).font(Theme::Type::footnote).color(Theme::muted),
    });
    const View revoke = subtleDangerButton(text("吊销", "Revoke")).onClick([=] { model->pendingRevoke = key; });
    const Flag isFollowed = [=] { return !model->isLast(key); };
    return column({
        row({words.spacing(Theme::Space::nudge).fillWidth(), revoke})
            .spacing(Theme::Space::medium)
            .padding(Theme::Space::card, Theme::Space::medium),
        when(isFollowed, divider().padding(Theme::Space::card, 0, 0, 0)),
    });
}

View loadingKeys()
{
    return row({spinner(), label(text("正在加载密钥…", "Loading keys…"))})
        .spacing(Theme::Space::small)
        .font(Theme::Type::callout)
        .color(Theme::muted)
        .fill();
}

View noKeys()
{
    return emptyState({
        .icon = "lock",
        .title = text("暂无授权密钥", "No Access Keys"),
        .subtitle = text(
            "创建密钥后即可在 Claude Desktop 等工具中只读检索面经。", "Create a key to connect external MCP clients."),
        .artwork = DesktopEmptyArtwork::documents,
        .compact = true,
    });
}

Dialog revokeConfirmation(AccessKeysModel *model)
{
    const Phrase warning = text("吊销后使用「%1」的外部 AI 工具将立即失去访问权限。",
        "External AI tools using \"%1\" will immediately lose access.");
    return confirmation({
        .title = text("确认吊销该授权密钥？", "Revoke this access key?"),
        .message = [=] { return warning.arg(model->pendingRevoke.value().value_or(StoryKey()).label); },
        .confirm = text("吊销", "Revoke"),
        .act = [=] { model->revokePendingKey(); },
    });
}

} // namespace

View keyList(AccessKeysModel *model)
{
    const Flag none = [=] { return model->keys.foundNothing(); };
    const View rows = lazyList(model->keys.items(), [=](const StoryKey &key) { return keyRow(model, key); },
        {.placeholder = when(model->keys.loading, loadingKeys(), noKeys()),
            .showsPlaceholder = [=] { return !model->hasKeys() && (model->keys.loading.value() || none()); }});
    return rows.dialog(presence(model->pendingRevoke), revokeConfirmation(model));
}
