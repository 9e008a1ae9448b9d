/*
 * Lays out the editor for the model's draft: a toolbar, the title with its status line, and the
 * document beneath. Title, content and view mode are bound to the draft's own properties, so the
 * parts share one state and need no calls between them. Saving, exporting and deleting are left to
 * the model.
 */
#include "Screens/Resumes/ResumeEditor.h"

#include "Design/Kit.h"
#include "Screens/Resumes/ResumesModel.h"

using namespace ui;

namespace {

QList<MenuItem> moreItems(ResumesModel *model)
{
    // A draft counts as saved once it has an id. Without one the menu holds just the export; with
    // one it holds the interview prompt, the export, a separator and the deletion.
    const bool saved = model->draft.id.value().has_value();
    QList<MenuItem> items;
    if (saved) {
        items.append({.title = text("用于面试实时提词", "Use in Interview Prompt"),
            .action = [=] { model->useInInterview(); },
            .icon = u"waveform"_s});
    }
    items.append({.title = text("导出 Markdown", "Export Markdown"),
        .action = [=] { model->exportMarkdown(); },
        .icon = u"square.and.arrow.up"_s});
    if (saved) {
        // The deletion only raises `confirmDelete`, which brings up the dialog of `resumeEditor`;
        // the resume is deleted from there.
        items.append(MenuItem::separator());
        items.append({.title = text("删除简历", "Delete Resume"),
            .action = [=] { model->confirmDelete = true; },
            .icon = u"trash"_s,
            .destructive = true});
    }
    return items;
}

View toolbar(ResumesModel *model)
{
    const View save = saveButton(model->busy).enabled([=] { return model->canSave(); }).onClick([=] { model->save(); });
    // The menu is given a function and not a finished list, because the entries depend on whether
    // the draft has an id, which can change while the toolbar stands.
    const View more = quietIconButton("ellipsis", text("更多", "More")).menu([=] { return moreItems(model); });
    const View close =
        quietIconButton("xmark", text("关闭详情", "Close Detail")).onClick([=] { model->draft.close(); });
    return row({
                   spacer(),
                   docViewModeBar(model->draft.mode),
                   save,
                   more,
                   close,
               })
        .spacing(Theme::Space::small)
        .padding(Theme::Space::large, 0)
        .height(Theme::Size::detailBar)
        .background(Theme::background);
}

// The title, with when it was saved and how long it is beneath it: the line has the editor's whole width.
View titleField(ResumesModel *model)
{
    // A flag that reads the mode anew, so the title's background changes together with the mode
    // chosen in the toolbar.
    const Flag previewing = [=] { return model->draft.mode.value() == DocViewMode::preview; };
    const View status =
        label([=] { return model->statusLine(); }).font(Theme::Type::small).color(Theme::muted).lineLimit(1);
    return column(
        {
            textField(model->draft.title, {.placeholder = text("输入简历标题…", "Resume title…"), .plain = true})
                .font(Theme::Type::title1, Weight::Semibold)
                .color(Theme::ink)
                .fillWidth(),
            status,
        })
        .spacing(Theme::Space::tight)
        .padding(Theme::Space::page, Theme::Space::section, Theme::Space::page, Theme::Space::control)
        .fillWidth()
        .background(either(previewing, Theme::background, Theme::surface));
}

Dialog deleteConfirmation(ResumesModel *model)
{
    return confirmation({
        .title = text("确定要删除这份简历吗？", "Delete this resume?"),
        .message = text("删除后无法恢复。", "This action cannot be undone."),
        .confirm = text("删除简历", "Delete Resume"),
        .act = [=] { model->deletePending(); },
    });
}

} // namespace

View resumeEditor(ResumesModel *model)
{
    // The toolbar and the title keep their own height, and the document fills what is left.
    return column({toolbar(model), divider(), titleField(model),
                      documentCanvas(model->draft.content, model->draft.mode, model->draft.title).fill()})
        .background(Theme::background)
        .dialog(model->confirmDelete, deleteConfirmation(model));
}
