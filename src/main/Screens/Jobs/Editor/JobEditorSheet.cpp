/*
 * Lays out the sheet in which a job is added or edited. The controls are bound by reference to
 * properties of JobEditorModel, so typing writes straight into the model and a parse shows up in
 * the fields without further code. `withModel` joins the model to `jobEditor`, which puts the form
 * in a frame with its actions and error banner.
 */
#include "Screens/Jobs/Editor/JobEditorSheet.h"

#include "Design/Kit.h"
#include "Screens/Jobs/Editor/JobEditorModel.h"
#include "Screens/Jobs/JobLabels.h"
#include "Screens/Shared/WithModel.h"

using namespace ui;

namespace {

// The caption is used twice, as the visible label and as the accessible name. `value` is bound,
// not read once, so it has to outlive the field.
View labeledField(Phrase caption, QProperty<QString> &value)
{
    return captioned(caption, textField(value).accessibleName(caption));
}

View picked(Phrase caption, Options options, QProperty<QString> &value)
{
    return captioned(caption, picker(std::move(options), value).accessibleName(caption));
}

// `minHeight` is a floor that differs by field. Background and border are drawn here around the
// plain editor.
View longText(Phrase caption, QProperty<QString> &value, int minHeight)
{
    const View editor = textEditor(value, {.plain = true})
                            .font(Theme::Type::body)
                            .padding(Theme::Space::snug)
                            .minHeight(minHeight)
                            .accessibleName(caption);
    return captioned(caption, editor.background(Theme::surface, Theme::Radius::control).border(Theme::border));
}

// The buttons have different conditions. Text needs input that is not blank and no request under
// way; the image button needs only the latter, as its picture comes from a file dialog.
View parsePanel(JobEditorModel *model)
{
    const View input = textEditor(model->rawInput,
        {.placeholder = text("粘贴岗位链接或 JD 文本…", "Paste job URL or JD text…"), .minLines = 2, .maxLines = 5});
    const View buttons = column({
        secondaryButton(text("AI 解析", "Parse Text")).onClick([=] { model->parseText(); }).enabled([=] {
            return model->canParseText();
        }),
        secondaryButton(text("截图识别", "Parse Image"))
            .onClick([=] { model->parseScreenshot(); })
            .disabled(model->busy),
    });
    const View panel = column({
        label(text("AI 快速识别（粘贴招聘链接 / JD 文本，或上传招聘截图）",
                  "AI Quick Parse (Paste link/JD text or pick a screenshot)"))
            .font(Theme::Type::small, Weight::Semibold)
            .color(Theme::ink),
        row({input.fillWidth(), buttons.spacing(Theme::Space::snug)}).spacing(Theme::Space::small).align(Align::Top),
    });
    return panel.spacing(Theme::Space::small)
        .padding(Theme::Space::medium)
        .fillWidth()
        .background(Theme::accentSoft, Theme::Radius::medium);
}

View form(JobEditorModel *model)
{
    // The parse panel is decided once, which is enough because the model's `initial` is const. The
    // status options likewise use the status at build time, while the picker follows the live
    // property.
    const View fields = column({
        when(model->isNew(), parsePanel(model)),
        row({labeledField(text("职位名称 *", "Job Title *"), model->title),
                labeledField(text("公司名称 *", "Company *"), model->company)})
            .spacing(Theme::Space::medium),
        row({labeledField(text("工作地点", "Location"), model->location),
                labeledField(text("薪资范围", "Salary"), model->salary)})
            .spacing(Theme::Space::medium),
        labeledField(text("岗位链接", "URL"), model->url),
        row({picked(text("进度状态", "Status"), jobStatusOptions(model->status.value()), model->status),
                picked(text("优先级", "Priority"), jobPriorityOptions(), model->priority)})
            .spacing(Theme::Space::medium),
        longText(text("岗位描述 (JD)", "Description"), model->descriptionText, Theme::Size::jobDescription),
        longText(text("个人备注", "Notes"), model->notes, Theme::Size::jobNotes),
    });
    return fields.spacing(Theme::Space::card);
}

View jobEditor(JobEditorModel *model)
{
    const Phrase title = model->isNew() ? text("添加岗位", "Add Job") : text("编辑岗位", "Edit Job");
    // Cancel is not tied to `busy`. A save already under way still runs to its end and reports
    // through `onSaved`.
    return sheetFrame(
        {
            .title = title,
            .actions = {secondaryButton(text("取消", "Cancel")).onClick([=] { model->dismiss(); }),
                saveButton(model->busy).onClick([=] { model->save(); }).enabled([=] { return model->canSave(); })},
            .errors = {{BannerKind::error, model->error}},
            .width = Theme::Size::Sheet::wide,
            .height = Theme::Size::Sheet::tallerHeight,
            .scrolls = true,
        },
        form(model));
}

} // namespace

View jobEditorSheet(
    Workspace &app, Action dismiss, std::optional<Job> initial, std::function<void(const Job &)> onSaved)
{
    // The arguments after the builder match the order of JobEditorModel's constructor.
    return withModel(jobEditor, app, dismiss, initial, onSaved);
}
