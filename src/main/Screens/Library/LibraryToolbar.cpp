/*
 * Builds the header actions for the career memory, knowledge and files panes. The buttons hold
 * pointers into the LibraryModel and call its parts when clicked, so the model has to outlive
 * them. The shared busy flag disables the career memory's buttons, the More menu and Upload, while
 * New Doc stays enabled. The More menu's face, popover and entries share one State that says
 * whether it is open.
 */
#include "Screens/Library/LibraryToolbar.h"

#include "Design/Kit.h"
#include "Screens/Library/LibraryModel.h"
#include "Session/Workspace.h"

using namespace ui;

Views careerMemoryActions(LibraryModel *model)
{
    CareerMemoryModel *memory = &model->memory;
    return {
        quietIconButton("arrow.clockwise", text("刷新工作回忆录", "Reload Career Memory"))
            .onClick([=] { memory->reload(); })
            .disabled(model->busy),
        quietIconButton("terminal", text("复制 Codex Prompt", "Copy Codex Prompt"))
            .onClick([=] { memory->copyCodexPrompt(); })
            .disabled(model->busy),
        saveButton(model->busy).onClick([=] { memory->save(); }).disabled(model->busy),
    };
}

namespace {

View moreEntry(State<bool> open, const QString &symbol, Text title, Action action)
{
    const View content =
        row({icon(symbol, Theme::Type::small).color(Theme::muted).frame(Theme::Size::menuIcon, Theme::Size::menuIcon),
            label(title).lineLimit(1)});
    // Closes the menu first: the action may replace the header that holds it, as From Desktop does
    // by switching to a hosted pane.
    return popoverEntry(content.spacing(Theme::Space::small)).onClick([=] {
        open.set(false);
        action();
    });
}

View moreMenu(LibraryModel *model)
{
    KnowledgeModel *knowledge = &model->knowledge;
    Workspace &app = model->app;
    // Copies of this State refer to one value: an entry's set(false) closes the popover that the
    // face's toggle opened.
    const State<bool> open;
    const View face = row({
        icon("ellipsis").font(Theme::Type::small, Weight::Semibold),
        label(text("更多", "More")).font(Theme::Type::callout, Weight::Medium),
    });
    // From Desktop imports nothing by itself; it switches to the localContext sub-tab.
    const View entries = popoverList({
        moreEntry(open, u"sparkles"_s, text("AI 生成文档", "AI Create"), [=] { knowledge->openAICreate(); }),
        moreEntry(
            open, u"square.and.arrow.down"_s, text("导入 MD", "Import .md"), [=] { knowledge->importMarkdown(); }),
        moreEntry(open, u"desktopcomputer"_s, text("从桌面导入整理", "From Desktop"),
            [&app] { app.libraryDocsSubTab = LibraryDocsSubTab::localContext; }),
        divider().padding(0, Theme::Space::nudge),
        moreEntry(open, u"terminal"_s, text("复制 Codex Prompt", "Copy Codex Prompt"),
            [=] { model->memory.copyCodexPrompt(); }),
    });
    return face.spacing(Theme::Space::tight)
        .color(Theme::ink)
        .padding(Theme::Space::control, 0)
        .height(Theme::Size::libraryAddButton)
        .background(Theme::surface, Theme::Radius::control)
        .border(Theme::border)
        .onClick([open] { open.toggle(); })
        .disabled(model->busy)
        .popover(open, entries.minWidth(Theme::Size::menu), Placement::BelowTrailing)
        .fixedWidth();
}

} // namespace

Views knowledgeActions(LibraryModel *model)
{
    return {
        moreMenu(model),
        brandButton(text("新建文档", "New Doc"), "plus").onClick([=] { model->knowledge.newDocument(); }),
    };
}

Views filesActions(LibraryModel *model)
{
    // Disabled while busy, so that a second upload can't be started from here before the first
    // ends.
    return {
        brandButton(either(model->busy, text("上传中…", "Uploading…"), text("上传文件", "Upload")), "arrow.up.doc")
            .onClick([=] { model->files.chooseAndUpload(); })
            .disabled(model->busy),
    };
}
