/*
 * Builds the detail pane of a saved answer: the question with its score and tools, then the answer
 * followed by the AI's feedback and improved version. There is no editor, as the answer is only
 * read and analysed here. The record is looked up anew at each read, so the results of an analysis
 * appear once the list's current item carries them. In study mode everything below the header
 * waits behind the reveal button.
 */
#include "Design/Kit.h"
#include "Screens/QuestionCards/QuestionCardsPanes.h"
#include "Screens/Shared/AnswerFeedback.h"
#include "Screens/Shared/Scores.h"

using namespace ui;

namespace {

View scorePill(std::function<std::optional<double>()> score)
{
    // Passes the score on only if `wholePoints` accepts it; otherwise there is no value and
    // `whenSome` leaves the pill out. A score of 85 gets the status "mastered", one of 70
    // "applied".
    const auto shown = [score]() -> std::optional<double> { return wholePoints(score()) ? score() : std::nullopt; };
    return whenSome(shown, [](double value) { return wordedPill(scoreLabel(value), scoreStatus(value)); });
}

/// One of the shared blocks of what the AI said, in a card of the pane while it has something to say.
View aiCard(Text body, View block)
{
    // `block` is built in either case; `body` is the same text passed again, so that the card's
    // frame vanishes with its content.
    return when(notEmpty(body), paneCard(block, Theme::Space::pane, Theme::Radius::card));
}

} // namespace

View savedAnswerPane(QuestionCardsModel *model, Answer opened)
{
    // The lookup needs the list's prefixed id, such as "ans:7" for answer "7".
    const auto answer = liveRecord(model, opened, studyItem(opened).id);
    const View question =
        label([=] { return answer().question; }).font(Theme::Type::title2, Weight::Semibold).selectable();
    const Views tools{
        scorePill([=] { return answer().score; }),
        quietIconButton("trash", text("删除回答", "Delete Answer"), true).onClick([=] {
            // Stores a copy of the present answer, which brings up the page's confirmation;
            // nothing is deleted before that is accepted.
            model->actions.answerPendingDelete = answer();
        }),
    };
    // As on a question card: in a narrow pane the question takes the whole width under its tools.
    const State<QSize> size;
    const View firstRow = titleAndTools(model, question, tools, isNarrowPane(size));
    const View secondRow =
        row({
                wordedPill([=] { return localizedCardCategory(answer().category); }, u"applied"_s),
                spacer(),
                brandButton(either(model->busy, text("分析中…", "Analyzing…"), text("AI 深度点评", "Analyze Answer")))
                    .disabled(model->busy)
                    .onClick([=] { model->actions.analyzeSavedAnswer(answer()); }),
            })
            .spacing(Theme::Space::small);
    // The size is read inside the card's padding and on a column that fills the width, so it does
    // not depend on how the first row is laid out.
    const View header = paneCard(column({firstRow, secondRow}).spacing(Theme::Space::medium).fillWidth().readSize(size),
        20, Theme::Radius::large);

    const View answerCard = paneCard(
        column(
            {
                row({label(text("我的回答", "My Answer")).font(Theme::Type::body, Weight::Semibold).color(Theme::muted),
                    spacer(), hideAnswerButton(model)}),
                markdown([=] { return answer().answer; }, Theme::Type::headline),
            })
            .spacing(Theme::Space::small),
        18, Theme::Radius::card);
    const Text feedback = [=] { return answer().aiFeedback.value_or(QString()); };
    const Text improved = [=] { return answer().aiImprovedAnswer.value_or(QString()); };
    // The answer's own card stands outside any condition and so carries the hide button; the two
    // AI cards may be absent.
    const View answerArea = group({
        answerCard,
        aiCard(feedback, feedbackBlock(feedback, Theme::Type::emphasis)),
        aiCard(improved, improvedAnswerBlock(improved, Theme::Type::emphasis)),
    });
    return paneColumn({header, when(answerShown(model), answerArea, revealAnswerButton(model))},
        Theme::Size::detailColumn, Theme::Space::roomy);
}
