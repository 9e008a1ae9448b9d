#include "Screens/Stories/Report/StoryReportSheet.h"

#include "Design/Kit.h"
#include "Localisation/DesktopL10n.h"
#include "Screens/Shared/WithModel.h"
#include "Screens/Stories/Report/StoryReportModel.h"

using namespace ui;

namespace {

constexpr int sheetWidth = 460;

Options reasonOptions()
{
    return [] {
        QList<Option> options;
        for (const QString &code : StoryReportModel::reasons)
            options.append({code, DesktopL10n::text(u"stories."_s + code, code)()});
        return options;
    };
}

View detailsGroup(StoryReportModel *model)
{
    const Flag tooLong = [=] { return model->detailsLength() > StoryReportModel::longestDetails; };
    const View counter = label([=] { return u"%1 / 800"_s.arg(model->detailsLength()); })
                             .font(Theme::Type::caption)
                             .monospacedDigits()
                             .color(either(tooLong, Theme::danger, Theme::muted));
    const View caption = row({label(text("补充说明（可选）", "Details (Optional)")), spacer(8), counter});
    const View editor = textEditor(model->details, {.plain = true, .minLines = 4, .maxLines = 8})
                            .font(Theme::Type::body)
                            .minHeight(90)
                            .padding(8)
                            .desktopCard(Theme::Radius::control)
                            .accessibleName(text("补充说明", "Details"));
    return column({caption.font(Theme::Type::small).color(Theme::muted), editor}).spacing(6);
}

View reportPage(StoryReportModel *model)
{
    const View buttons = row({
        spacer(8),
        secondaryButton(text("取消", "Cancel")).onClick([=] { model->dismiss(); }).disabled(model->busy),
        dangerButton(either(model->busy, text("提交中…", "Submitting…"), text("提交举报", "Submit Report")))
            .onClick([=] { model->submit(); })
            .enabled([=] { return model->canSubmit(); }),
    });
    const View content = column({
        label(text("举报面经", "Report Story")).font(Theme::Type::title2, Weight::Semibold),
        label(model->story.title).font(Theme::Type::body).color(Theme::muted).lineLimit(2),
        dismissibleErrorBanner(model->error),
        column({label(text("举报原因", "Reason")).font(Theme::Type::small).color(Theme::muted),
                   picker(reasonOptions(), model->reason)})
            .spacing(6),
        detailsGroup(model),
        buttons.spacing(8),
    });
    return content.spacing(14).padding(22).width(sheetWidth).background(Theme::background);
}

} // namespace

View storyReportSheet(
    Workspace &app, InterviewStory story, std::function<void()> dismiss, std::function<void()> onSubmitted)
{
    return withModel(reportPage, app, std::move(dismiss), std::move(story), std::move(onSubmitted));
}
