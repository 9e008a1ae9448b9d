/*
 * Builds the column of local files and sets it beside a detail view that the caller supplies. Its
 * header holds the authorised folders, the search, the filter chips and the bulk selection, which
 * write to LocalFilesModel and LocalContextManager, while the list draws the model's
 * filteredItems. Two kinds of choice are kept apart: selectedIDs are the files ticked for a batch,
 * and activeItemID is the one opened in the detail. Rows are reused by position, so what they show
 * has to be read through the live item.
 */
#include "Screens/LocalFiles/FilesColumn.h"

#include "Core/TextRules.h"
#include "Design/Kit.h"
#include "Screens/LocalFiles/LocalFilesModel.h"
#include "Services/LocalContext/LocalContextManager.h"

using namespace ui;

namespace {

constexpr int columnWidth = Theme::Size::mediumColumn;

QString statusKeyOf(LocalFileSyncState state)
{
    // There is no default, so a compiler that checks switches over enums can point here when a
    // state is added. Each state needs its case: running on into Q_UNREACHABLE is undefined
    // behaviour.
    switch (state) {
    case LocalFileSyncState::new_:
        return u"interviewing"_s;
    case LocalFileSyncState::modified:
        return u"applied"_s;
    case LocalFileSyncState::synced:
        return u"completed"_s;
    }
    Q_UNREACHABLE();
}

View headerButton(const QString &symbol, Text help)
{
    // Has no click of its own; callers add one. Its frame is as large as that of the spinner in
    // the rescan button, so the header doesn't shift when one replaces the other.
    return icon(symbol, Theme::Type::body)
        .color(Theme::ink)
        .frame(Theme::Size::folderHeaderButton, Theme::Size::folderHeaderButton)
        .help(std::move(help));
}

View folderHeader(LocalFilesModel *model)
{
    LocalContextManager &manager = model->manager;
    const Flag scanning = manager.scanning;
    const View desktop = iconLabel(u"desktopcomputer"_s, text("授权桌面", "Desktop"))
                             .font(Theme::Type::small, Weight::Medium)
                             .color(Theme::ink)
                             .lineLimit(1)
                             .onClick([=] { model->connectDesktop(); });
    // During a scan the spinner takes the button's place and the whole view is disabled, so a
    // second scan can't be started from here.
    const View rescan = when(scanning,
        spinner(Theme::Size::inlineSpinner).frame(Theme::Size::folderHeaderButton, Theme::Size::folderHeaderButton),
        headerButton(u"arrow.clockwise"_s, text("重新扫描本地文件变化", "Rescan Folders")).onClick([=] {
            model->rescan();
        })).disabled(scanning);
    // The shortcut for the desktop is offered only until the desktop is among the authorised
    // folders. The button for adding other folders stays.
    return row({
                   label(text("已授权目录", "Authorized Folders"))
                       .font(Theme::Type::small, Weight::Semibold)
                       .color(Theme::muted)
                       .lineLimit(1),
                   spacer(Theme::Space::snug),
                   when([&manager] { return !manager.hasDesktopAuthorized(); }, desktop),
                   headerButton(u"folder.badge.plus"_s, text("添加本地文件夹", "Add Folder")).onClick([=] {
                       model->chooseFolders();
                   }),
                   rescan,
               })
        .spacing(Theme::Space::snug);
}

View folderRow(LocalFilesModel *model, const AuthorizedFolder &folder)
{
    LocalContextManager &manager = model->manager;
    // The id is copied because the closures below run after this call, when the `folder` reference
    // may no longer be valid.
    const QString id = folder.id;
    // Looked up at each reading, so the row follows a change of status. A folder with no entry in
    // the map counts as ready, which keeps a newly added one from looking broken.
    const auto status = [&manager, id] {
        return manager.folderStatuses.value().value(id, LocalFolderAccessStatus::ready);
    };
    const Flag denied = [=] { return status() == LocalFolderAccessStatus::permissionDenied; };
    // Wider than `denied`: every status except ready colours the icon, while the warning words
    // need permissionDenied itself. A folder in some other state thus shows a warning icon above
    // its usual count.
    const Flag troubled = [=] { return status() != LocalFolderAccessStatus::ready; };
    // Fixed when the row is built, unlike the status, which is read live. A new count shows once
    // the row is built again from an updated folder.
    const qint64 count = folder.fileCount;
    const Text second = [=] {
        return denied() ? text("需要文件访问权限", "Permission required")()
                        : text("%1 份可读文档", "%1 readable docs").arg(count)();
    };
    const View names = column(
        {
            label(folder.name).font(Theme::Type::callout, Weight::Medium).color(Theme::ink).lineLimit(1),
            label(second).font(Theme::Type::caption).color(either(denied, Theme::warning, Theme::muted)).lineLimit(1),
        })
                           .spacing(Theme::Space::hairline);
    // Passes the id, not a position, so it removes the right folder even if the list has changed
    // since the row was built.
    const View remove = icon(u"xmark"_s, Theme::Type::folderCross)
                            .color(Theme::muted)
                            .frame(Theme::Size::tinyIconButton, Theme::Size::tinyIconButton)
                            .help(text("移除目录授权", "Remove Folder"))
                            .onClick([model, id] { model->manager.removeFolder(id); });
    return row({
                   icon(folder.isDesktop ? u"desktopcomputer"_s : u"folder.fill"_s, Theme::Type::body)
                       .color(either(troubled, Theme::warning, Theme::ink)),
                   names,
                   spacer(),
                   remove,
               })
        .spacing(Theme::Space::snug)
        .padding(Theme::Space::control, Theme::Space::snug)
        .background(Theme::surface, Theme::Radius::control)
        .border(Theme::border);
}

View folderBlock(LocalFilesModel *model)
{
    // A closure, so that forEach can ask for the folders again and the rows follow additions and
    // removals.
    const auto folders = [model] { return model->manager.folders.value(); };
    const View rows = column({forEach(folders, [=](const AuthorizedFolder &folder) {
        return folderRow(model, folder);
    })}).spacing(Theme::Space::tight);
    // Many folders scroll by themselves, so that the files keep their room.
    return column({folderHeader(model), scroll(rows).maxHeight(Theme::Size::folderRows).fixedHeight()})
        .spacing(Theme::Space::small)
        .padding(Theme::Space::medium);
}

View searchBox(LocalFilesModel *model)
{
    // Writes an empty string to the same model field that the text field is bound to. That empties
    // the box and, through notEmpty, hides this cross as well.
    const View clear = icon(u"xmark.circle.fill"_s, Theme::Type::small)
                           .color(Theme::muted)
                           .help(text("清除搜索", "Clear Search"))
                           .onClick([=] { model->search = QString(); });
    return row(
        {
            icon(u"magnifyingglass"_s, Theme::Type::small).color(Theme::muted),
            textField(model->search, {.placeholder = text("搜索文件名或路径…", "Search local files…"), .plain = true})
                .fillWidth(),
            when(notEmpty(model->search), clear),
        })
        .spacing(Theme::Space::small)
        .padding(Theme::Space::control, Theme::Space::snug)
        .background(Theme::surface, Theme::Radius::control)
        .border(Theme::border);
}

View filterChip(LocalFilesModel *model, FileFilter chip)
{
    // The filter is a single value that each chip compares with its own, so choosing one chip
    // drops the other without further code.
    const Flag chosen = [=] { return model->filter.value() == chip; };
    // The count is added to the pending chip alone, and only above zero: with a title of
    // "Pending", 4 waiting files give "Pending (4)" and none give "Pending". It is asked of the
    // manager, not counted from the filtered list.
    const Text words = [=] {
        const qsizetype pending = model->manager.pendingCount();
        const QString name = title(chip)();
        return chip == FileFilter::pending && pending > 0 ? u"%1 (%2)"_s.arg(name).arg(pending) : name;
    };
    // A chip that is not chosen has a clear border and background in place of the visible ones, so
    // choosing it changes colours and weight but not the set of parts it is made of.
    return label(words)
        .font(Theme::Type::footnote, either(chosen, Weight::Semibold, Weight::Medium))
        .color(either(chosen, Theme::ink, Theme::muted))
        .lineLimit(1)
        .padding(Theme::Space::small, Theme::Space::tight)
        .background(either(chosen, Theme::surface, Theme::clear), Theme::Radius::small)
        .border(either(chosen, Theme::border, Theme::clear))
        .selected(chosen)
        .onClick([=] { model->filter = chip; });
}

View selectionRow(LocalFilesModel *model)
{
    LocalContextManager &manager = model->manager;
    // Both numbers are about the files that are listed now. With 3 files ticked and a search that
    // lists 5 others, this reads "0 of 5 selected".
    const Text summary = [model] {
        const qsizetype chosen = model->selectedVisibleCount();
        const qsizetype listed = model->filteredItems.value().size();
        return text("已选 %1 / %2", "%1 of %2 selected").arg(chosen, listed)();
    };
    const auto bulk = [](Text words) {
        return label(std::move(words)).font(Theme::Type::footnote, Weight::Medium).color(Theme::ink).lineLimit(1);
    };
    // Drops every tick, including those on files that the search or filter hides. Its visibility
    // hangs on selectedIDs for the same reason, so it can show beside a count of 0.
    const View clear =
        label(text("清空", "Clear")).font(Theme::Type::footnote).color(Theme::muted).lineLimit(1).onClick([&manager] {
            manager.selectedIDs = QSet<QString>();
        });
    // The two bulk actions differ in scope. Pending leaves the choice of files to the manager,
    // while All hands it the filtered list, so the search and the filter narrow what is ticked.
    // Both pass batchLimit along.
    return row({
                   label(summary).font(Theme::Type::footnote).color(Theme::muted).lineLimit(1),
                   spacer(Theme::Space::tight),
                   bulk(text("选待入库", "Pending")).onClick([=] {
                       model->manager.selectAllPending(LocalFilesModel::batchLimit);
                   }),
                   bulk(text("全选", "All")).onClick([=] {
                       model->manager.selectAllVisible(model->filteredItems.value(), LocalFilesModel::batchLimit);
                   }),
                   when([&manager] { return !manager.selectedIDs.value().isEmpty(); }, clear),
               })
        .spacing(Theme::Space::snug);
}

View toolbarBlock(LocalFilesModel *model)
{
    const View chips = row({
                               filterChip(model, FileFilter::all),
                               filterChip(model, FileFilter::pending),
                               filterChip(model, FileFilter::synced),
                               spacer(),
                           })
                           .spacing(Theme::Space::tight);
    // The selection row comes last, next to the list whose files it counts.
    return column({searchBox(model), chips, selectionRow(model)})
        .spacing(Theme::Space::small)
        .padding(Theme::Space::medium, Theme::Space::control);
}

/// A row stays where it is in the list and follows whichever file is there now, so that a search which changes the
/// list only updates the rows in sight.
View fileRow(LocalFilesModel *model, Live<DesktopFileItem> item)
{
    // Each closure reads `item` when it runs. Copying the id out first, as folderRow does, would
    // tie the tick to the file that was in this row when it was built, and a click could then tick
    // a file that is no longer shown here.
    const Flag chosen = [=] { return model->manager.selectedIDs.value().contains(item->id); };
    // With no active file the optional is empty and no row is marked. The ids are compared, not
    // the positions, so the mark moves with its file when the list changes.
    const Flag active = [=] {
        const std::optional<DesktopFileItem> shown = model->activeItem.value();
        return shown && shown->id == item->id;
    };
    // The box has its own click, which toggles the tick in the manager; the card around it opens
    // the file. The role and the spoken name, which includes the filename, let it pass for a
    // checkbox though it is drawn as an icon.
    const View box = icon(either(chosen, u"checkmark.square.fill"_s, u"square"_s), Theme::Type::headline)
                         .color(either(chosen, Theme::ink, Theme::muted))
                         .padding(0, Theme::Space::nudge, 0, 0)
                         .role(Role::CheckBox)
                         .accessibleName([=] { return text("选择 %1", "Choose %1").arg(item->filename)(); })
                         .selected(chosen)
                         .onClick([=] { model->manager.toggleSelection(item->id); });
    // The pill's words and its style key both come from the sync state through closures, so a file
    // that becomes synced changes its pill in place.
    const View first = row({
        label(item[&DesktopFileItem::filename])
            .font(Theme::Type::callout, Weight::Semibold)
            .color(Theme::ink)
            .lineLimit(1),
        spacer(Theme::Space::tight),
        statusPill([=] { return label(item->syncState)(); }, [=] { return statusKeyOf(item->syncState); }),
    });
    // Kind, extension and size are closures too; plain values here would leave the previous file's
    // details behind when the row takes on another file.
    const View second = row({
                                iconLabel([=] { return symbolName(item->kind); }, [=] { return label(item->kind)(); })
                                    .font(Theme::Type::caption, Weight::Medium),
                                label(u"·"_s),
                                label([=] { return item->fileExtension.toUpper(); }).monospaced(),
                                label(u"·"_s),
                                label([=] { return byteSizeText(item->sizeBytes); }),
                            })
                            .spacing(Theme::Space::snug)
                            .font(Theme::Type::caption)
                            .color(Theme::muted)
                            .lineLimit(1);
    // The path line is left out when it would just repeat the name. "a.pdf" at the top of its
    // folder has no third line, while "notes/a.pdf" in a folder named "Work" shows
    // "Work/notes/a.pdf".
    const Flag nested = [=] { return item->relativePath != item->filename; };
    // Shortened in the middle, so the folder at the start and the filename at the end both stay
    // readable.
    const View third = label([=] { return item->folderName + u'/' + item->relativePath; })
                           .font(Theme::Type::caption)
                           .color(Theme::muted.opacity(0.85))
                           .lineLimit(1)
                           .elideMiddle();
    const View body = column({first, second, when(nested, third)}).spacing(Theme::Space::tight).fillWidth();
    const View content = row({box, body}).align(Align::Top).spacing(Theme::Space::small).padding(Theme::Space::control);
    // Opening a file writes its id and nothing more; `active` then reads the matching item back
    // from the model.
    return selectableCard(content, active, [=] { model->activeItemID = item->id; });
}

} // namespace

View filesBeside(LocalFilesModel *model, View detail)
{
    LocalContextManager &manager = model->manager;
    // True only while nothing has been found yet. A later rescan keeps the present list in view
    // and is shown by the spinner in the header.
    const Flag firstScan = [&manager] { return manager.scanning.value() && manager.items.value().isEmpty(); };
    // Looks at the filtered list, whereas firstScan looks at all items, so a search without
    // matches is not mistaken for a scan still under way.
    const Flag hasFiles = [model] { return !model->filteredItems.value().isEmpty(); };
    const View scanningNotice = column({
                                           spinner(),
                                           label(text("正在安全扫描本地文档…", "Scanning local documents…"))
                                               .font(Theme::Type::small)
                                               .color(Theme::muted),
                                       })
                                    .spacing(Theme::Space::control)
                                    .align(Align::Center)
                                    .fill();
    // Takes the manager's error as well, so an empty list can show that something failed next to
    // the general advice.
    const View nothing = emptyState({
        .icon = u"doc.text.magnifyingglass"_s,
        .title = text("没有匹配的本地文档", "No Matching Files"),
        .subtitle = text("支持 PDF、Word (.docx/.doc)、Markdown、TXT、RTF、CSV、JSON 等常见资料格式。",
            "Supports PDF, Word, Markdown, TXT, RTF, CSV, and JSON files."),
        .failure = manager.errorMessage,
    });
    // The placeholder covers two cases. During a first scan it is the scanning notice; when the
    // filtered list is empty for another reason, it is the empty state. ByIndex matches rows by
    // position, and that is why fileRow is given a Live item: with other keys, the rule about
    // reading through `item` would have to be thought over again.
    return listDetail(
        model->filteredItems, [=](Live<DesktopFileItem> item) { return fileRow(model, item); }, true, detail,
        {
            .columnWidth = columnWidth,
            .list = {.spacing = Theme::Space::snug,
                .padding = {Theme::Space::control, Theme::Space::control, Theme::Space::control, Theme::Space::control},
                .scroll = {.indicator = true}},
            .columnBackground = Theme::listPane,
            .header = column({folderBlock(model), divider(), toolbarBlock(model), divider()}),
            .insetsHeader = false,
            .placeholder = when(firstScan, scanningNotice, nothing.fill()),
            .showsPlaceholder = [=] { return firstScan() || !hasFiles(); },
        },
        ByIndex{});
}
