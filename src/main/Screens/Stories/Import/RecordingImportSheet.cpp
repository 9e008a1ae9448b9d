/*
 * Builds the import sheet: recordings on the left, the prompts of the picked one on the right, and
 * a header with the cancel and import buttons. The views hold no state of their own; they read the
 * model through lambdas and send clicks back to it. A click on a recording fills the right pane,
 * clicks on prompts change the tick count, and that count drives the remaining slots, the import
 * button's label and whether it is enabled.
 */
#include "Screens/Stories/Import/RecordingImportSheet.h"

#include "Design/Kit.h"
#include "Screens/Shared/WithModel.h"
#include "Screens/Stories/Import/RecordingImportModel.h"

using namespace ui;

namespace {

constexpr int sheetWidth = 680, sheetHeight = 500, recordingsWidth = 240;

View heading(Text words)
{
    return label(words).font(Theme::Type::small, Weight::Semibold).color(Theme::muted).lineLimit(1).padding(10);
}

View recordingRow(RecordingImportModel *model, const StoryRecording &recording)
{
    // Matched by id each time the flag is read, not fixed when the row is built, so the highlight
    // can move to another row after a pick.
    const Flag selected = [=] {
        const std::optional<StoryRecording> &chosen = model->selectedRecording.value();
        return chosen && chosen->id == recording.id;
    };
    // The first ten characters are the date part when createdAt is in ISO 8601 form; a shorter
    // text is shown whole.
    return column({
                      label(recording.title).font(13, Weight::Medium).color(Theme::ink).lineLimit(2),
                      label(recording.createdAt.left(10)).font(Theme::Type::caption).color(Theme::muted),
                  })
        .spacing(3)
        .padding(10)
        .fillWidth()
        .background(either(selected, Theme::surface, Theme::clear), Theme::Radius::control)
        .border(either(selected, Theme::borderStrong, Theme::border.opacity(0.6)))
        .onClick([=] { model->pick(recording); });
}

View recordingsPane(RecordingImportModel *model)
{
    const Flag more = [=] { return model->recordings.hasMore(); };
    const Flag none = [=] { return model->recordings.isEmpty(); };
    const Flag busy = [=] { return model->recordings.loading.value() || model->recordings.loadingMore.value(); };
    // The order of the cases matters. During the first load the list is empty as well, so `busy`
    // has to come before `none`, or the message that there are no recordings would stand where the
    // spinner belongs.
    const View footer = firstOf({{busy, spinner().padding(10)},
                                    {more,
                                        secondaryButton(text("加载更多录音", "Load More"))
                                            .onClick([=] { model->loadMoreRecordings(); })
                                            .padding(0, 6)},
                                    {none,
                                        label(text("暂无可导入的录音", "No recordings available"))
                                            .font(Theme::Type::small)
                                            .color(Theme::muted)
                                            .padding(16)}},
        View());
    const View list = lazyList(model->recordings.items(),
        [=](const StoryRecording &recording) { return recordingRow(model, recording); },
        {.spacing = 6, .padding = {8, 8, 8, 8}, .footer = footer});
    return column({heading(text("选择面试录音", "Recordings")), divider(), list.fill()})
        .width(recordingsWidth)
        .fillHeight()
        .background(Theme::listPane);
}

View promptRow(RecordingImportModel *model, const QString &prompt)
{
    const Flag ticked = [=] { return model->isTicked(prompt); };
    // At capacity the unticked rows are disabled but the ticked ones still answer clicks. With a
    // capacity of 3 and 3 ticked, canTick() holds for those 3 alone; unticking one enables the
    // others again.
    return row({
                   icon(either(ticked, u"checkmark.circle.fill"_s, u"circle"_s), 15)
                       .color(either(ticked, Theme::ink, Theme::muted))
                       .padding(0, 1, 0, 0),
                   label(prompt).font(13).color(Theme::ink).fillWidth(),
               })
        .spacing(10)
        .align(Align::Top)
        .padding(10)
        .background(Theme::surface, Theme::Radius::control)
        .border(either(ticked, Theme::borderStrong, Theme::border))
        .onClick([=] { model->toggle(prompt); })
        .enabled([=] { return model->canTick(prompt); });
}

View promptsPane(RecordingImportModel *model)
{
    const Flag picked = [=] { return model->selectedRecording.value().has_value(); };
    const Flag more = [=] { return model->prompts.hasMore(); };
    const Flag none = [=] { return model->prompts.isEmpty(); };
    const Flag busy = [=] { return model->prompts.loading.value() || model->prompts.loadingMore.value(); };
    // `more` is tested before `none` because fetchPrompts() drops prompts that the story already
    // asks. A first page of nothing but such prompts leaves the list empty with further pages to
    // fetch, and the button has to stay within reach then.
    const View footer =
        firstOf({{busy, spinner().padding(12).fillWidth(Align::Center)},
                    {more,
                        secondaryButton(text("加载更多问题", "Load More Questions"))
                            .onClick([=] { model->loadMorePrompts(); })
                            .padding(0, 6)},
                    {none,
                        label(text("该录音暂无新的可导入问题。", "No new prompts found in this recording."))
                            .font(Theme::Type::callout)
                            .color(Theme::muted)
                            .padding(16)}},
            View());
    // Rows are keyed by the same PromptKey as the model's list, so the view and the list agree on
    // which prompts are one.
    const View list = lazyList(
        model->prompts.items(), [=](const QString &prompt) { return promptRow(model, prompt); },
        {.spacing = 8, .padding = {12, 12, 12, 12}, .footer = footer}, PromptKey{});
    const View empty = emptyState({
        .icon = u"waveform"_s,
        .title = text("请选择左侧面试录音", "Select a Recording"),
        .subtitle = text("选择一场已完成转写的录音，勾选其中出现的问题并导入当前轮次。",
            "Pick a recording to browse extracted interview prompts."),
    });
    // The trailing call on text() yields the string itself, so that both branches of the
    // conditional have the type of the recording's title.
    const Text title = [=] {
        const std::optional<StoryRecording> &chosen = model->selectedRecording.value();
        return chosen ? chosen->title : text("提取到的面试问题", "Extracted Questions")();
    };
    return column({heading(title), divider(), when(picked, list.fill(), empty.fill())}).fill();
}

View importPage(RecordingImportModel *model)
{
    const View titles = column({
        label(text("从面试录音导入题目", "Import Questions from Recording")).font(17, Weight::Semibold),
        label([=] {
            // Read inside the lambda so that the number follows the ticks: with a capacity of 5
            // and 2 ticked, remaining() gives 3. It stops at 0.
            return text("仅导入问题文本供你编辑，剩余可导入 %1 题。",
                "Only question prompts are imported for you to edit. Remaining slots: %1.")
                .arg(model->remaining())();
        })
            .font(Theme::Type::small)
            .color(Theme::muted),
    });
    const View header = row({
        titles.spacing(2),
        spacer(8),
        secondaryButton(text("取消", "Cancel")).onClick([=] { model->dismiss(); }),
        brandButton([=] {
            return text("导入所选 (%1)", "Import (%1)").arg(model->ticked())();
        }).onClick([=] {
              model->insert();
          }).enabled([=] { return model->ticked() > 0; }),
    });
    const View panes = row({recordingsPane(model), divider(), promptsPane(model)})
                           .fill()
                           .clipped(Theme::Radius::medium)
                           .border(Theme::border, 1, Theme::Radius::medium);
    // Each list has its own error and its own banner, so a failure to load recordings and one to
    // load prompts can show together.
    const View content = column({header.spacing(8),
        bannerStack({{BannerKind::error, model->recordings.error}, {BannerKind::error, model->prompts.error}}), panes});
    return content.spacing(14).padding(20).frame(sheetWidth, sheetHeight).background(Theme::background);
}

} // namespace

View recordingImportSheet(Workspace &app, qsizetype capacity, QStringList existing, std::function<void()> dismiss,
    std::function<void(QStringList)> onInsert)
{
    // The arguments after the page function follow the order of the model's constructor, where
    // `dismiss` comes before `capacity`, unlike in this function's own signature.
    return withModel(importPage, app, std::move(dismiss), capacity, std::move(existing), std::move(onInsert));
}
