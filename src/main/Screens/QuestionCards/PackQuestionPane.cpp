/*
 * Builds the detail pane of a question from a pack: a header of pills and tools, the practice
 * editor, and below it the AI's evaluation with the reference answer. The texts are closures over
 * `item`, which looks up the live record at each call, so a status changed elsewhere shows here
 * too. Clicks pass the question's id to the model's actions, and the answer cards give way to the
 * reveal button until `answerShown` holds.
 */
#include "Design/Kit.h"
#include "Screens/QuestionCards/QuestionCardsPanes.h"

using namespace ui;

View packQuestionPane(QuestionCardsModel *model, PackQuestion opened)
{
    // The id must come from `studyItem`, since list items carry a prefix: question "7" is listed
    // as "pq:7". With the bare id the lookup would not match and the pane would stay on `opened`.
    const auto item = liveRecord(model, opened, studyItem(opened.question, opened.packTitle).id);
    const auto question = [=] { return item().question; };
    const auto mastered = [=] { return isMasteredStatus(question().status.value_or(QString())); };
    const auto shownEvaluation = [=]() -> std::optional<AnswerEvaluation> {
        // The list keeps one evaluation together with the id of the question it belongs to.
        // Without this comparison the result for one question would appear under the next one
        // chosen.
        if (model->list.evaluatedQuestionID.value() == question().id)
            return model->list.evaluation.value();
        return std::nullopt;
    };
    const View pills =
        row({
                wordedPill([=] { return question().difficulty; }, [=] { return question().difficulty; }),
                wordedPill(
                    [=] {
                        // One copy serves both reads, so the title and the category come from the
                        // same record.
                        const PackQuestion shown = item();
                        return !shown.packTitle.isEmpty() ? shown.packTitle
                                                          : localizedCardCategory(shown.question.category);
                    },
                    u"applied"_s),
                spacer(Theme::Space::snug),
                markButton(model, mastered,
                    [=] { model->actions.markQuestion(question().id, question().status.value_or(QString())); }),
                quietIconButton("xmark", text("关闭详情", "Close Detail")).onClick([=] {
                    model->list.selectedItemID = std::nullopt;
                }),
            })
            .spacing(Theme::Space::small);
    const Text content = [=] {
        const Question shown = question();
        // A content that only repeats the title becomes empty, which drops the Markdown block from
        // the header.
        return shown.content != shown.title ? shown.content : QString();
    };
    const View header = paneCard(
        column({
                   pills,
                   label([=] { return question().title; }).font(Theme::Type::title2, Weight::Semibold).selectable(),
                   when(notEmpty(content), markdown(content, Theme::Type::emphasis)),
               })
            .spacing(Theme::Space::control),
        20, Theme::Radius::large);
    const View editor =
        column({
                   label(text("我的作答", "Your Answer")).font(Theme::Type::body, Weight::Semibold),
                   practiceEditor(model, text("本题作答", "Answer to this question")),
                   row({
                       secondaryButton(text("保存草稿", "Save Draft")).disabled(model->busy).onClick([=] {
                           model->actions.saveQuestionDraft(question().id);
                       }),
                       spacer(),
                       submitButton(model, [=] { model->actions.evaluateQuestion(question().id); }),
                   }),
               })
            .spacing(Theme::Space::small);
    const Text feedback = [=] {
        // A fresh evaluation that has feedback wins over the feedback stored with the question;
        // the stored text serves otherwise, as after choosing another question and coming back.
        if (const auto shown = shownEvaluation(); shown && shown->aiFeedback)
            return *shown->aiFeedback;
        return question().aiFeedback.value_or(QString());
    };
    const Text reference = [=] {
        if (const auto shown = shownEvaluation(); shown && shown->standardAnswer)
            return *shown->standardAnswer;
        return question().answer.value_or(QString());
    };
    const View cards = group({
        textCard(text("AI 点评", "AI Evaluation"), feedback),
        textCard(text("参考思路", "Reference Answer"), reference, Theme::success, hideAnswerButton(model)),
    });
    return paneColumn({header, editor, when(answerShown(model), cards, revealAnswerButton(model))},
        Theme::Size::detailColumn, Theme::Space::roomy);
}
