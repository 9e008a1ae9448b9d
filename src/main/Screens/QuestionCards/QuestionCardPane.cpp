/*
 * Builds the detail pane of a question card, and the two buttons that it shares with the pane of a
 * pack question. The card is read through `liveRecord` at each use, so texts and clicks work on
 * its present state and not on the copy it was opened with. The header stays visible, while the
 * original answer, the editor and the AI's texts form one area that study mode can hide. The
 * header also measures itself, and that size chooses between its wide and its narrow layout.
 */
#include "Design/Kit.h"
#include "Screens/QuestionCards/QuestionCardsPanes.h"

using namespace ui;

namespace {

/// Narrower than this, a question of a few words would wrap beside the card's tools.

} // namespace

// `mastered` is a closure, so the label follows the record. Only `busy` disables the button, so
// `mark` can also run on a card that is already mastered; the callers therefore hand the present
// status to the action.
View markButton(QuestionCardsModel *model, std::function<bool()> mastered, Action mark)
{
    const View markedLabel = iconLabel("checkmark.circle.fill", text("已掌握", "Mastered"));
    const View content = when(mastered, markedLabel, label(text("标为已掌握", "Mark Mastered")));
    return actionButton(ButtonVariant::Secondary, content).disabled(model->busy).onClick(std::move(mark));
}

View submitButton(QuestionCardsModel *model, Action submit)
{
    // `busy` changes only the label here. Whether a click is possible is asked of `canSubmitDraft`
    // through a closure, so the answer follows the draft and is not fixed when the pane is built.
    return brandButton(
        either(model->busy, text("点评中…", "Evaluating…"), text("提交 AI 评估", "Submit for AI Feedback")))
        .enabled([=] { return model->actions.canSubmitDraft(); })
        .onClick(std::move(submit));
}

View questionCardPane(QuestionCardsModel *model, QuestionCard opened)
{
    // Taken once from the opened card, with the "qc:" prefix of the list's ids, so the pane keeps
    // to this card even when the selection moves on.
    const QString itemID = studyItem(opened).id;
    const auto card = liveRecord(model, opened, itemID);
    const auto mastered = [=] { return isMasteredStatus(card().status); };
    const auto shownEvaluation = [=]() -> std::optional<AnswerEvaluation> {
        // Both sides are bare card ids, without the prefix of `itemID`. An evaluation of another
        // card gives nothing here.
        if (model->list.evaluatedQuestionID.value() == card().id)
            return model->list.evaluation.value();
        return std::nullopt;
    };

    const View question = label([=] { return card().question; })
                              .font(Theme::Type::title2, Weight::Semibold)
                              .color(Theme::ink)
                              .selectable();
    const Views tools{
        wordedPill([=] { return badgeText(studyItem(card())); }, [=] { return card().status; }),
        quietIconButton("pencil", text("编辑提问卡", "Edit Card")).disabled(model->busy).onClick([=] {
            model->actions.openEditor(card());
        }),
        quietIconButton("trash", text("删除提问卡", "Delete Card"), true).disabled(model->busy).onClick([=] {
            // This deletes nothing yet: the page shows its confirmation while the field holds a
            // card, and the dialog's button starts the deletion.
            model->actions.questionCardPendingDelete = card();
        }),
    };
    // In a narrow pane the question takes the whole width under its tools, and the recording a line of its own.
    const State<QSize> size;
    // A loop through the layout: `readSize` on the header writes `size`, `narrow` is derived from
    // it, and both rows of the same header choose their form by `narrow`.
    const Flag narrow = isNarrowPane(size);
    const View firstRow = titleAndTools(model, question, tools, narrow);
    // A missing source title and an empty one count alike, so neither leaves a lone icon.
    const Flag hasSource = [=] { return !card().sourceTitle.value_or(QString()).isEmpty(); };
    const View source = iconLabel("waveform", [=] { return card().sourceTitle.value_or(QString()); })
                            .font(Theme::Type::small)
                            .color(Theme::muted)
                            .lineLimit(1);
    const View actions = group({
        markButton(model, mastered, [=] { model->actions.markQuestion(card().id, card().status); }),
        brandButton(text("交给 AI 打磨", "Polish with AI"), "sparkles").onClick([=] {
            model->actions.polishInChat(studyItem(card()));
        }),
    });
    const View secondRow = when(narrow,
        column({when(hasSource, source), row({spacer(), actions}).spacing(Theme::Space::small)})
            .spacing(Theme::Space::control),
        row({when(hasSource, source), spacer(Theme::Space::tight), actions}).spacing(Theme::Space::small));
    // `fillWidth` makes the measured width that of the space on offer. Measured by its contents
    // alone, the width would change with the very layout that it selects.
    const View header = paneCard(column({firstRow, secondRow}).spacing(Theme::Space::medium).fillWidth().readSize(size),
        20, Theme::Radius::large);

    const Text original = [=] { return card().originalAnswer.value_or(QString()); };
    const View originalCard = when(notEmpty(original),
        paneCard(column({
                            label(text("原始回答 / 录音摘录", "Original Answer"))
                                .font(Theme::Type::body, Weight::Semibold)
                                .color(Theme::muted),
                            markdown(original, Theme::Type::emphasis),
                        })
                     .spacing(Theme::Space::small),
            18, Theme::Radius::card));
    const View editor =
        column({
                   row({label(text("我的迭代回答", "My Refined Answer"))
                            .font(Theme::Type::body, Weight::Semibold)
                            .color(Theme::ink),
                       spacer(), hideAnswerButton(model)}),
                   practiceEditor(model, text("你的迭代回答", "Your refined answer")),
                   row({
                       secondaryButton(text("保存回答", "Save Draft")).disabled(model->busy).onClick([=] {
                           model->actions.saveQuestionDraft(card().id);
                       }),
                       spacer(),
                       submitButton(model, [=] { model->actions.evaluateQuestion(card().id); }),
                   }),
               })
            .spacing(Theme::Space::small);
    // The editor belongs to the hidden area here, unlike in the pane of a pack question. Its
    // heading carries the hide button because the editor is there whenever the area is, while the
    // cards around it come and go with their texts.
    const View answerArea = group({
        originalCard,
        editor,
        textCard(text("AI 点评", "AI Evaluation"),
            [=] { return shownEvaluation() ? shownEvaluation()->aiFeedback.value_or(QString()) : QString(); }),
        textCard(
            text("参考思路", "Reference Answer"),
            [=] { return shownEvaluation() ? shownEvaluation()->standardAnswer.value_or(QString()) : QString(); },
            Theme::success),
    });
    return paneColumn({header, when(answerShown(model), answerArea, revealAnswerButton(model))},
        Theme::Size::detailColumn, Theme::Space::roomy);
}
