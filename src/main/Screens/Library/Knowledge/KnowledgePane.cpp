#include "Screens/Library/Knowledge/KnowledgePane.h"

#include "Core/TextRules.h"
#include "Design/Kit.h"
#include "Screens/Library/Knowledge/KnowledgeEditorView.h"
#include "Screens/Library/LibraryCard.h"
#include "Screens/Library/LibraryModel.h"

using namespace ui;

namespace {

constexpr int listWidth = 268;
constexpr qsizetype dateLength = 10;

/// More than two lines of the widest card hold, so that a long document costs no more than a short one.
constexpr qsizetype previewLength = 320;

/// The two lines of a card's preview: the start of the text without heading marks or line breaks.
QString previewOf(const QString &content)
{
    QString flat = content.first(std::min(content.size(), 2 * previewLength));
    flat.remove(u'#');
    flat.replace(u'\n', u' ');
    flat = trimmed(flat);
    // Heading marks alone further on would leave the start empty.
    if (flat.isEmpty() && content.size() > 2 * previewLength)
        flat = trimmed(QString(content).remove(u'#').replace(u'\n', u' '));
    return flat.first(std::min(flat.size(), previewLength));
}

QString metaLine(const KnowledgeDoc &doc)
{
    return doc.category + u" · "_s + firstCharacters(doc.updatedAt.value_or(QString()), dateLength);
}

View documentCard(KnowledgeModel *knowledge, const KnowledgeDoc &doc, bool inGrid)
{
    // Worked out once, when the card is built.
    const QString preview = inGrid ? previewOf(doc.content) : QString();
    const View words = column({
        label(doc.title).font(inGrid ? 14 : 13, Weight::Semibold).color(Theme::ink).lineLimit(1),
        preview.isEmpty() ? View() : label(preview).font(12).color(Theme::muted).lineLimit(2),
        label(metaLine(doc)).font(11).color(Theme::muted).lineLimit(1),
    });
    const View open =
        words.spacing(inGrid ? 5 : 3).fillWidth().onClick([=] { knowledge->selectDoc(doc); }).accessibleName(doc.title);
    const View children = icon("chevron.right", 11)
                              .color(Theme::muted)
                              .frame(24, 24)
                              .onClick([=] { knowledge->openChildren(doc); })
                              .help(text("进入子目录", "Open Children"));
    const Flag selected = [=] { return knowledge->isSelected(doc.id); };
    return libraryCard(row({open, children}).spacing(6), selected, inGrid, 11);
}

View searchRow(KnowledgeModel *knowledge)
{
    const View field = searchField(knowledge->search, text("搜索文档…", "Search docs…"));
    return when(
        knowledge->editorOpen, field.padding(12, 4, 12, 4), row({field.maxWidth(320), spacer()}).padding(24, 4, 24, 6));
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
        [=](const QList<KnowledgeDoc> &) -> View { return row(crumbs()).spacing(6); });
    const Flag hasPath = [=] { return !knowledge->path.value().isEmpty(); };
    return when(hasPath,
        when(knowledge->editorOpen, horizontalScroll(trail.font(12)).padding(12, 4).fillWidth(),
            horizontalScroll(trail.font(12)).padding(24, 4).fillWidth()));
}

View documents(KnowledgeModel *knowledge)
{
    const auto filtered = [=] { return knowledge->filteredDocs(); };
    const View grid = lazyGrid(filtered, [=](const KnowledgeDoc &doc) { return documentCard(knowledge, doc, true); },
        {.minWidth = 270, .maxWidth = 420}, {.spacing = 12, .padding = {20, 20, 20, 20}});
    const View list = lazyList(filtered, [=](const KnowledgeDoc &doc) { return documentCard(knowledge, doc, false); },
        {.spacing = 6, .padding = {10, 10, 10, 10}});
    const Flag isEmpty = [=] { return knowledge->filteredDocs().isEmpty(); };
    const View empty = emptyState({
        .icon = "folder",
        .title = text("此目录暂无文档", "Empty Folder"),
        .artwork = DesktopEmptyArtwork::documents,
    });
    return firstOf({{isEmpty, empty.fill()}, {knowledge->editorOpen, list}}, grid);
}

View listSide(KnowledgeModel *knowledge)
{
    return column({searchRow(knowledge), breadcrumb(knowledge), documents(knowledge).fill()});
}

} // namespace

View knowledgePane(LibraryModel *model)
{
    KnowledgeModel *knowledge = &model->knowledge;
    const View narrowList = listSide(knowledge).width(listWidth).fillHeight().background(Theme::listPane);
    const View withEditor = row({narrowList, divider(), knowledgeEditor(model).fill()});
    const View content = when(knowledge->editorOpen, withEditor, listSide(knowledge).fill());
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
