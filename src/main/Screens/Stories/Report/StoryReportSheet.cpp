/*
 * Lays out the sheet on which a reader reports a story. The picker and the editor write straight
 * into the model's properties, and the counter, banner and buttons read them back, so no step
 * copies the form before it is sent.
 */
#include "Screens/Stories/Report/StoryReportSheet.h"

#include "Design/Kit.h"
#include "Localisation/DesktopL10n.h"
#include "Screens/Shared/WithModel.h"
#include "Screens/Stories/Report/StoryReportModel.h"

using namespace ui;

namespace {

constexpr int sheetWidth = Theme::Size::Sheet::narrow;

Options reasonOptions()
{
    // The code is the option's ID and so the value the model sends, while the label is looked up
    // under "stories." plus the code: "privacy" is found as "stories.privacy".
    return [] {
        QList<Option> options;
        for (const QString &code : StoryReportModel::reasons)
            options.append({code, DesktopL10n::text(u"stories."_s + code, code)});
        return options;
    };
}

View detailsGroup(StoryReportModel *model)
{
    // Strictly above the limit, to agree with canSubmit(): at 800 the counter stays muted and the
    // report can go, at 801 it turns to the danger colour and Submit is disabled.
    const Flag tooLong = [=] { return model->detailsLength() > StoryReportModel::longestDetails; };
    const View counter = label([=] { return u"%1 / 800"_s.arg(model->detailsLength()); })
                             .font(Theme::Type::caption)
                             .monospacedDigits()
                             .color(either(tooLong, Theme::danger, Theme::muted));
    const View caption =
        row({label(text("补充说明（可选）", "Details (Optional)")), spacer(Theme::Space::small), counter});
    const View editor = textEditor(model->details, {.plain = true, .minLines = 4, .maxLines = 8})
                            .font(Theme::Type::body)
                            .minHeight(Theme::Size::reportDetails)
                            .padding(Theme::Space::small)
                            .desktopCard(Theme::Radius::control)
                            .accessibleName(text("补充说明", "Details"));
    return column({caption.font(Theme::Type::callout, Weight::Medium).color(Theme::muted), editor})
        .spacing(Theme::Space::snug);
}

View reportPage(StoryReportModel *model)
{
    const View form = column({
        captioned(text("举报原因", "Reason"), picker(reasonOptions(), model->reason)),
        detailsGroup(model),
    });
    // While a report is on its way both buttons are disabled, Cancel by `busy` itself and Submit
    // through canSubmit().
    return sheetFrame(
        {
            .title = text("举报面经", "Report Story"),
            .subtitle = model->story.title,
            .errors = {{BannerKind::error, model->error}},
            .footer = {secondaryButton(text("取消", "Cancel")).onClick([=] { model->dismiss(); }).disabled(model->busy),
                dangerButton(either(model->busy, text("提交中…", "Submitting…"), text("提交举报", "Submit Report")))
                    .onClick([=] { model->submit(); })
                    .enabled([=] { return model->canSubmit(); })},
            .width = sheetWidth,
        },
        form.spacing(Theme::Space::card));
}

} // namespace

View storyReportSheet(
    Workspace &app, InterviewStory story, std::function<void()> dismiss, std::function<void()> onSubmitted)
{
    // The arguments follow the order of the model's constructor, where `dismiss` comes before the
    // story, unlike in this function.
    return withModel(reportPage, app, std::move(dismiss), std::move(story), std::move(onSubmitted));
}
