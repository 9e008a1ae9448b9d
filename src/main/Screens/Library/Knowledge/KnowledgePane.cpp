#include "Screens/Library/Knowledge/KnowledgePane.h"

#include "Core/TextRules.h"
#include "Design/Kit.h"
#include "Design/Markdown/MarkdownPreview.h"
#include "Screens/Library/Knowledge/KnowledgeEditorView.h"
#include "Screens/Library/LibraryModel.h"

using namespace ui;

namespace {

constexpr int listWidth = Theme::Size::denseColumn;

/// More than two lines of the widest card hold, so that a long document costs no more than a short one.
constexpr qsizetype previewLength = 180;

QString metaLine(const KnowledgeDoc &doc)
{
    return doc.category + u" · "_s + dayOf(doc.updatedAt);
}

/// The card follows the editor: in the grid it has a preview, in the narrow column beside the editor it is compact.
/// The rows stay as the editor comes and goes, so the card binds to it rather than being described for one look.
View documentCard(KnowledgeModel *knowledge, const KnowledgeDoc &doc)
{
    const Flag inGrid = isNot(knowledge->draft.isOpen);
    // Worked out once, when the card is built.
    const QString preview = markdownPreview(doc.content, doc.title, previewLength);
    const View words = column({
        label(doc.title)
            .font([=] { return inGrid() ? Theme::Type::headline : Theme::Type::body; }, Weight::Semibold)
            .color(Theme::ink)
            .lineLimit(1),
        when([=] { return inGrid() && !preview.isEmpty(); },
            label(preview).font(Theme::Type::small).color(Theme::muted).lineLimit(2)),
        label(metaLine(doc)).font(Theme::Type::caption).color(Theme::muted).lineLimit(1),
    });
    // The card opens the document, so its words are what a screen reader calls it by.
    const View open = words.spacing(either(inGrid, Theme::Space::tight, Theme::Space::nudge)).fillWidth();
    const View children = icon("chevron.right", Theme::Type::caption)
                              .color(Theme::muted)
                              .frame(Theme::Size::inlineIconButton, Theme::Size::inlineIconButton)
                              .onClick([=] { knowledge->openChildren(doc); })
                              .help(text("进入子目录", "Open Children"));
    const Flag selected = [=] { return knowledge->draft.shows(doc.id); };
    const Bound<QMargins> inset = [=] {
        const int side = inGrid() ? Theme::Space::card : Theme::Space::control;
        return QMargins(side, side, side, side);
    };
    // As tall as the others of its line in the grid.
    return selectableCard(row({open, children}).spacing(Theme::Space::snug).padding(inset).fillHeight(), selected,
        [=] { knowledge->selectDoc(doc); });
}

View searchRow(KnowledgeModel *knowledge)
{
    const View field = searchField(knowledge->search, text("搜索文档…", "Search docs…"));
    return when(knowledge->draft.isOpen, field.padding(0, Theme::Space::tight, 0, Theme::Space::small),
        row({field.maxWidth(Theme::Size::search), spacer()}).padding(0, Theme::Space::tight, 0, Theme::Space::small));
}

View breadcrumb(KnowledgeModel *knowledge)
{
    const auto crumb = [](Text title) { return label(title).color(Theme::ink).underline().lineLimit(1); };
    const auto crumbs = [=] {
        Views items{crumb(text("根目录", "Root")).onClick([=] { knowledge->openRoot(); })};
        const QList<KnowledgeDoc> folders = knowledge->path;
        for (qsizetype index = 0; index < folders.size(); ++index) {
            items.push_back(label(u"/"_s).color(Theme::muted));
            items.push_back(crumb(folders.at(index).title).onClick([=] { knowledge->openCrumb(index); }));
        }
        return items;
    };
    const View trail = switchOn([=] { return knowledge->path.value(); },
        [=](const QList<KnowledgeDoc> &) -> View { return row(crumbs()).spacing(Theme::Space::snug); });
    const Flag hasPath = [=] { return !knowledge->path.value().isEmpty(); };
    return when(
        hasPath, horizontalScroll(trail.font(Theme::Type::small)).padding(0, 0, 0, Theme::Space::control).fillWidth());
}

/// In place of the cards, under the search: the first load, or an empty folder.
View emptyFolder(LibraryModel *model, Flag isFirstLoad)
{
    KnowledgeModel *knowledge = &model->knowledge;
    const View empty = emptyState({
        .icon = "folder",
        .title = text("此目录暂无文档", "Empty Folder"),
        .artwork = DesktopEmptyArtwork::documents,
        .failure = knowledge->folder.error,
    });
    return when(isFirstLoad, spinner().padding(Theme::Space::vast).fillWidth(Align::Center),
        empty.padding(0, Theme::Space::vast));
}

/// The cards keep their grid, their rows and their scroll while the editor comes and goes beside them.
View documents(LibraryModel *model)
{
    KnowledgeModel *knowledge = &model->knowledge;
    const auto card = [=](const KnowledgeDoc &doc) { return documentCard(knowledge, doc); };
    const Flag isFirstLoad = [=] { return model->loading && knowledge->docs.value().isEmpty(); };
    const View header = column({searchRow(knowledge), breadcrumb(knowledge)});
    return listDetail([=] { return knowledge->filteredDocs(); }, card, knowledge->draft.isOpen,
        [=] { return knowledgeEditor(model); },
        {
            .columnWidth = listWidth,
            .grid = Grids::dense,
            .list = {.spacing = Theme::Space::medium,
                .padding = {Theme::Space::section, 0, Theme::Space::section, Theme::Space::section},
                .header = header,
                .placeholder = emptyFolder(model, isFirstLoad),
                .showsPlaceholder = [=] { return isFirstLoad() || knowledge->filteredDocs().isEmpty(); }},
        });
}

} // namespace

View knowledgePane(LibraryModel *model)
{
    KnowledgeModel *knowledge = &model->knowledge;
    const View content = documents(model);
    const DesktopDropOverlay overlay{
        .icon = u"folder.badge.plus"_s,
        .title = text("松开以导入到当前知识库目录", "Drop Files or Folders into Knowledge Base"),
        .subtitle = text("支持拖入 Markdown、PDF、Word、TXT、JSON、CSV 或整个文件夹，自动提取正文存入当前目录。",
            "Drop Markdown, PDF, Word, TXT, JSON, CSV, or folders to import directly into this directory."),
    };
    return acceptFileDrops(
        content.fill(), overlay, [=](QStringList paths) { knowledge->importDropped(std::move(paths)); },
        knowledge->dropTargeted)
        .onDisappear([=] { knowledge->player.stop(); });
}
