#include "Screens/Resumes/ResumeEditor.h"

#include "Design/Kit.h"
#include "Screens/Resumes/ResumesModel.h"

using namespace ui;

namespace {

QList<MenuItem> moreItems(ResumesModel *model)
{
    const bool saved = model->selectedID.value().has_value();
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
    const View status =
        label([=] { return model->statusLine(); }).font(Theme::Type::small).color(Theme::muted).lineLimit(1);
    const View save = brandButton(either(model->busy, text("保存中…", "Saving…"), text("保存", "Save")))
                          .enabled([=] { return model->canSave(); })
                          .onClick([=] { model->save(); });
    const View more = icon("ellipsis", 13)
                          .color(Theme::muted)
                          .frame(30, 30)
                          .background(Theme::subtle.opacity(0.6), Theme::Radius::control)
                          .help(text("更多", "More"))
                          .menu([=] { return moreItems(model); });
    const View close =
        quietIconButton("xmark", text("关闭详情", "Close Detail")).onClick([=] { model->closeEditor(); });
    return row({
                   status.layoutPriority(-1),
                   spacer(6),
                   docViewModeBar(model->mode),
                   save,
                   more,
                   close,
               })
        .spacing(8)
        .padding(16, 0)
        .height(46)
        .background(Theme::background);
}

View titleField(ResumesModel *model)
{
    const Flag previewing = [=] { return model->mode.value() == DocViewMode::preview; };
    return textField(model->title, {.placeholder = text("输入简历标题…", "Resume title…"), .plain = true})
        .font(Theme::Type::title1, Weight::Semibold)
        .color(Theme::ink)
        .padding(24, 20, 24, 10)
        .fillWidth()
        .background(either(previewing, Theme::background, Theme::surface));
}

Dialog deleteConfirmation(ResumesModel *model)
{
    return {
        .title = text("确定要删除这份简历吗？", "Delete this resume?"),
        .message = text("删除后无法恢复。", "This action cannot be undone."),
        .buttons = {{.title = text("取消", "Cancel"), .role = ButtonRole::Cancel},
            {text("删除简历", "Delete Resume"), [=] { model->deletePending(); }, ButtonRole::Destructive}},
    };
}

} // namespace

View resumeEditor(ResumesModel *model)
{
    return column({toolbar(model), divider(), titleField(model), documentCanvas(model->content, model->mode).fill()})
        .background(Theme::background)
        .dialog(model->confirmDelete, deleteConfirmation(model));
}
