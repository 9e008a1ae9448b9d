/*
 * Lays out the sheet that copies questions from a recording into a round: recordings on the left,
 * the picked one's prompts on the right, inside a frame with the title, the error banner and the
 * buttons. QuestionImportModel holds the state, and the views read it through lambdas and pass
 * clicks back. Picking a recording loads its prompts and clears the ticks; ticking prompts moves
 * the counts in the subtitle and on the import button; importing hands the prompts over and
 * closes.
 */
#include "Screens/Stories/QuestionImport/QuestionImportSheet.h"

#include "Core/TextRules.h"
#include "Design/Kit.h"
#include "Screens/Shared/LoadMoreFooter.h"
#include "Screens/Shared/WithModel.h"
#include "Screens/Stories/QuestionImport/QuestionImportModel.h"

using namespace ui;

namespace {

// Enough for the year, month and day at the start of an ISO 8601 time.
constexpr qsizetype dateLength = 10;

View paneHeading(Text title)
{
    return label(std::move(title))
        .font(Theme::Type::small, Weight::Semibold)
        .color(Theme::muted)
        .lineLimit(1)
        .padding(Theme::Space::control);
}

View recordingRow(QuestionImportModel *model, const StoryRecording &recording)
{
    // The capture copies the recording, since the reference passed in need not outlive this call
    // while the flag and the click handler do. isSelected() compares ids, so the copy matches as
    // well as the original.
    const Flag selected = [=] { return model->isSelected(recording); };
    const View words = column({
        label(recording.title).font(Theme::Type::body, Weight::Medium).color(Theme::ink).lineLimit(2),
        label(firstCharacters(recording.createdAt, dateLength)).font(Theme::Type::caption).color(Theme::muted),
    });
    return words.spacing(Theme::Space::nudge)
        .padding(Theme::Space::control)
        .fillWidth()
        .background(either(selected, Theme::surface, Theme::clear), Theme::Radius::control)
        .border(either(selected, Theme::borderStrong, Theme::border.opacity(0.6)))
        .selected(selected)
        .onClick([=] { model->pick(recording); });
}

/// In place of the recordings: the first load, or that there are none.
View noRecordings(QuestionImportModel *model)
{
    // With loading over, what remains is the message that there are no recordings. That holds
    // because recordingsPane() shows this view only when the list is empty and has no error.
    return when(model->recordings.loading, spinner().fill(),
        label(text("暂无可导入的录音", "No recordings available"))
            .font(Theme::Type::small)
            .color(Theme::muted)
            .padding(Theme::Space::large));
}

View recordingsPane(QuestionImportModel *model)
{
    const View list = lazyList(model->recordings.items(),
        [=](const StoryRecording &recording) { return recordingRow(model, recording); },
        {.spacing = Theme::Space::snug,
            .padding = {Theme::Space::small, Theme::Space::small, Theme::Space::small, Theme::Space::small},
            .footer = loadMoreFooter(model->recordings,
                {.title = text("加载更多录音", "Load More"), .more = [=] { model->loadMoreRecordings(); }}),
            .placeholder = noRecordings(model),
            .showsPlaceholder = [=] {
                // A failed first load also leaves the list empty. The error test keeps the message
                // that there are no recordings from being shown then; the banner in the frame
                // reports the failure instead.
                return model->recordings.isEmpty() && model->recordings.error.value().isEmpty();
            }});
    const View pane = column({
        paneHeading(text("选择面试录音", "Recordings")),
        divider(),
        list.fill(),
    });
    return pane.width(Theme::Size::Sheet::list).fillHeight().background(Theme::listPane);
}

View promptRow(QuestionImportModel *model, const QString &prompt)
{
    const Flag ticked = [=] { return model->isTicked(prompt); };
    const View mark = icon(either(ticked, u"checkmark.circle.fill"_s, u"circle"_s), Theme::Type::tick)
                          .color(either(ticked, Theme::ink, Theme::muted))
                          .padding(0, Theme::Space::hairline, 0, 0);
    const View content = row({mark, label(prompt).font(Theme::Type::body).color(Theme::ink).fillWidth()});
    // canToggle() keeps ticked rows enabled at full capacity, so a choice can be swapped: with 4
    // of 4 ticked, the other rows are disabled until one is unticked. toggle() checks the capacity
    // again itself.
    return content.spacing(Theme::Space::control)
        .align(Align::Top)
        .padding(Theme::Space::control)
        .fillWidth()
        .background(Theme::surface, Theme::Radius::control)
        .border(either(ticked, Theme::borderStrong, Theme::border))
        .selected(ticked)
        .enabled([=] { return model->canToggle(prompt); })
        .onClick([=] { model->toggle(prompt); });
}

/// In place of the prompts: the first load, or that the recording has no new ones.
View noPrompts(QuestionImportModel *model)
{
    // The message speaks of new prompts because an empty list doesn't mean that the recording has
    // none: promptsPage() leaves out those that the story already has.
    return when(model->prompts.loading, spinner().fill(),
        label(text("该录音暂无新的可导入问题。", "No new prompts found in this recording."))
            .font(Theme::Type::callout)
            .color(Theme::muted)
            .padding(Theme::Space::large));
}

View promptsPane(QuestionImportModel *model)
{
    // Turns true with the first pick and stays so, as pick() replaces the selection and doesn't
    // empty it.
    const Flag picked = [=] { return model->selectedRecording.value().has_value(); };
    const View nothingPicked = emptyState({
        .icon = "waveform",
        .title = text("请选择左侧面试录音", "Select a Recording"),
        .subtitle = text("选择一场已完成转写的录音，勾选其中出现的问题并导入当前轮次。",
            "Pick a recording to browse extracted interview prompts."),
    });
    // ByPromptKey is also the key of the model's list, so rows and stored prompts are told apart
    // by one rule: "Why us?" and " why us? " count as the same.
    const View list = lazyList(
        model->prompts.items(), [=](const QString &prompt) { return promptRow(model, prompt); },
        {.spacing = Theme::Space::small,
            .padding = {Theme::Space::medium, Theme::Space::medium, Theme::Space::medium, Theme::Space::medium},
            .footer = loadMoreFooter(model->prompts,
                {.title = text("加载更多问题", "Load More Questions"), .more = [=] { model->loadMorePrompts(); }}),
            .placeholder = noPrompts(model),
            .showsPlaceholder = [=] { return model->prompts.isEmpty() && model->prompts.error.value().isEmpty(); }},
        ByPromptKey{});
    const View pane = column({
        paneHeading([=] {
            // Read on each evaluation, so the heading changes from the general words to the
            // recording's title after a pick.
            const std::optional<StoryRecording> &selected = model->selectedRecording.value();
            return selected ? selected->title : text("提取到的面试问题", "Extracted Questions")();
        }),
        divider(),
        when(picked, list.fill(), nothingPicked.fill()),
    });
    return pane.fill();
}

View questionImport(QuestionImportModel *model)
{
    const Flag nothingTicked = [=] { return model->tickedCount() == 0; };
    // The count is read inside the lambda, so the label keeps up with the ticks. The button is
    // disabled at 0, where importChosen() would return without closing the sheet.
    const View import = brandButton([=] { return text("导入所选 (%1)", "Import (%1)").arg(model->tickedCount())(); })
                            .disabled(nothingTicked)
                            .onClick([=] { model->importChosen(); });
    // Either list's failure; its cross clears both.
    const Binding<QString> error{[=] { return model->error()(); }, [=](const QString &) { model->dismissError(); }};
    const View panes = row({recordingsPane(model), divider(), promptsPane(model)})
                           .fill()
                           .clipped(Theme::Radius::medium)
                           .border(Theme::border, 1, Theme::Radius::medium);
    // One banner serves both lists. When both have failed, error() gives the prompts' failure
    // first.
    return sheetFrame(
        {
            .title = text("从面试录音导入题目", "Import Questions from Recording"),
            .subtitle =
                [=] {
                    // With a capacity of 5 and 2 prompts ticked, remainingSlots() gives 3; it
                    // doesn't go below 0.
                    return text("仅导入问题文本供你编辑，剩余可导入 %1 题。",
                        "Only question prompts are imported for you to edit. Remaining slots: %1.")
                        .arg(model->remainingSlots())();
                },
            .actions = {secondaryButton(text("取消", "Cancel")).onClick([=] { model->dismiss(); }), import},
            .errors = {{BannerKind::error, error}},
            .width = Theme::Size::Sheet::widest,
            .height = Theme::Size::Sheet::shortHeight,
        },
        panes);
}

} // namespace

View questionImportSheet(Workspace &app, int capacity, QStringList existing,
    std::function<void(const QStringList &prompts)> onInsert, Action dismiss)
{
    // The order is that of the model's constructor, with `dismiss` ahead of `capacity`. Both
    // callbacks are converted here to the exact function types that the constructor takes.
    return withModel(questionImport, app, std::function<void()>(dismiss), capacity, existing,
        QuestionImportModel::Insert(std::move(onInsert)));
}
