#include "Screens/Panel/NewTabCanvas.h"

#include "Design/Kit.h"
#include "Screens/Panel/LauncherModel.h"
#include "Screens/Shared/FailedLoad.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

View heading(Text title)
{
    return label(std::move(title)).font(Theme::Type::callout, Weight::Medium).color(Theme::muted).role(Role::Heading);
}

View searchCapsule(LauncherModel *launcher)
{
    const State<bool> focused;
    const Phrase placeholder =
        text("搜索文件、简历、知识库或桌面文档…", "Search files, resumes, docs, or local files…");
    const View clear = icon("xmark.circle.fill", Theme::Type::body).help(text("清除", "Clear")).onClick([=] {
        launcher->searchQuery = QString();
    });
    return row({
                   glyph("search", Theme::Type::title3),
                   textField(launcher->searchQuery, {.placeholder = placeholder, .plain = true})
                       .font(Theme::Type::headline)
                       .color(Theme::ink)
                       .focused(focused),
                   when(notEmpty(launcher->searchQuery), clear),
               })
        .spacing(Theme::Space::control)
        .color(Theme::muted)
        .padding(Theme::Space::large, 0)
        .height(Theme::Size::launcherSearch)
        .background(Theme::surface, capsule)
        .border(either(focused, Theme::borderStrong, Theme::border))
        .shadow(Theme::cardShadow, 6, 2);
}

View artifactQuickRow(LauncherModel *launcher, const ArtifactQuickItem &item)
{
    const View badge = label(item.badge)
                           .font(Theme::Type::caption)
                           .elideMiddle()
                           .widthUpTo(Theme::Size::launcherBadge)
                           .fixedWidth()
                           .padding(Theme::Space::small, Theme::Space::nudge)
                           .background(Theme::subtle.opacity(0.8), capsule);
    const View face = row({
                              icon(item.symbol, Theme::Type::callout).width(Theme::Size::tabIcon),
                              label(item.title).font(Theme::Type::body, Weight::Medium).color(Theme::ink).elideMiddle(),
                              spacer(Theme::Space::small),
                              badge,
                          })
                          .spacing(Theme::Space::small)
                          .color(Theme::muted)
                          .padding(Theme::Space::medium, Theme::Space::small);
    return clickableCard(face, [=] { launcher->open(item); }, Theme::Radius::medium);
}

View listedRows(LauncherModel *launcher, int spacing)
{
    return column({forEach([=] { return launcher->listedItems(); },
                      [=](const ArtifactQuickItem &item) { return artifactQuickRow(launcher, item); })})
        .spacing(spacing);
}

View noMatches(LauncherModel *launcher)
{
    return column({
                      emptyIllustration(DesktopEmptyArtwork::search, Theme::Size::searchIllustration),
                      label(text("未找到匹配文件", "No matching files found"))
                          .font(Theme::Type::callout, Weight::Medium)
                          .color(Theme::muted),
                      label(text("浏览本地文件…", "Browse Local Files…"))
                          .font(Theme::Type::callout, Weight::Semibold)
                          .color(Theme::accentInk)
                          .onClick([=] { launcher->pickLocalFile(); }),
                  })
        .align(Align::Center)
        .spacing(Theme::Space::small)
        .padding(0, Theme::Space::medium)
        .fillWidth(Align::Center);
}

View indexFailure(LauncherModel *launcher)
{
    return failedLoadNote(launcher->indexError, [=] { launcher->retryIndex(); });
}

View resultsBlock(LauncherModel *launcher)
{
    return column({
                      label(text("匹配的文件与资料", "Matching Files & Artifacts"))
                          .font(Theme::Type::small, Weight::Semibold)
                          .color(Theme::muted)
                          .role(Role::Heading),
                      indexFailure(launcher),
                      // An index that could not be loaded has not found nothing.
                      when([=] { return launcher->listedItems().isEmpty(); },
                          when([=] { return launcher->indexError.value().isEmpty(); }, noMatches(launcher)),
                          listedRows(launcher, 8)),
                  })
        .spacing(Theme::Space::small);
}

View recentBlock(LauncherModel *launcher)
{
    return column({
                      row({heading(text("最近文件", "Recent Files")), spacer(),
                          when(launcher->loadingIndex, spinner(Theme::Size::inlineSpinner))}),
                      indexFailure(launcher),
                      listedRows(launcher, 4),
                  })
        .spacing(Theme::Space::small);
}

View moreMenu(LauncherModel *launcher)
{
    const auto items = [launcher] {
        Workspace &app = launcher->app;
        return QList<MenuItem>{
            {text("选择本地文件…", "Choose Local File…"), [=] { launcher->pickLocalFile(); }, "folder.badge.plus"},
            MenuItem::separator(),
            {text("管理简历", "Manage Resumes"), [&app] { app.openResumes(); }, "doc.text"},
            {text("管理知识库文档", "Manage Knowledge Docs"), [&app] { app.openKnowledgeDocument(); }, "folder"},
            {text("桌面资料接入", "Desktop Files"), [&app] { app.openLocalContext(); }, "desktopcomputer"},
        };
    };
    return icon("ellipsis")
        .font(Theme::Type::body, Weight::Medium)
        .color(Theme::muted)
        .frame(Theme::Size::smallIconButton, Theme::Size::smallIconButton)
        .background(Theme::clear.onHover(Theme::subtle), Theme::Radius::control)
        .accessibleName(text("更多打开方式", "More Ways to Open"))
        .menu(items, Placement::BelowTrailing);
}

View launcherTile(LauncherModel *launcher, LauncherTile tile)
{
    const auto [title, artwork, symbol] = faceOf(tile);
    const View face = column({artIcon(artwork, Theme::Size::launcherArt, symbol),
                                 label(title).font(Theme::Type::body, Weight::Medium).color(Theme::ink).lineLimit(1)})
                          .spacing(Theme::Space::control)
                          .padding(Theme::Space::card)
                          .fillWidth()
                          .minHeight(Theme::Size::launcherTile);
    return clickableCard(face, [=] { launcher->triggerLauncherTile(tile); });
}

/// All four abreast where their titles fit, else two by two.
View launcherTiles(LauncherModel *launcher)
{
    constexpr int spacing = Theme::Space::control;
    const auto pair = [=](LauncherTile first, LauncherTile second) {
        return grid({launcherTile(launcher, first), launcherTile(launcher, second)}, {.count = 2}, spacing);
    };
    const Views pairs{
        pair(LauncherTile::localFile, LauncherTile::resume),
        pair(LauncherTile::careerMemory, LauncherTile::knowledge),
    };
    return switchOn(interfaceLanguage(), [pairs](const QString &language) {
        const int narrowestTile = language == u"zh" ? Theme::Size::chineseLauncherTile : Theme::Size::launcherTileWidth;
        return grid(pairs, {.minWidth = 2 * narrowestTile + spacing}, spacing);
    });
}

View launcherBlock(LauncherModel *launcher)
{
    return column({row({heading(text("打开", "Open")), spacer(), moreMenu(launcher)}), launcherTiles(launcher)})
        .spacing(Theme::Space::medium);
}

} // namespace

View newTabCanvas(LauncherModel *launcher)
{
    const Flag isSearching = [=] { return launcher->isSearching(); };
    const Flag hasRecent = [=] {
        return !launcher->isSearching()
            && (!launcher->listedItems().isEmpty() || !launcher->indexError.value().isEmpty());
    };
    return scroll(column({
                             gap(Theme::Space::huge),
                             searchCapsule(launcher),
                             when(isSearching, resultsBlock(launcher)),
                             launcherBlock(launcher),
                             when(hasRecent, recentBlock(launcher)),
                         })
            .spacing(Theme::Space::roomy)
            .maxWidth(Theme::Size::welcomeColumn)
            .padding(Theme::Space::wide, 0, Theme::Space::wide, Theme::Space::wider)
            .fillWidth(Align::Center));
}
