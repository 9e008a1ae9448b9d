#include "Design/Kit.h"
#include "Screens/QuestionCards/Parts.h"
#include "Screens/Shared/AnswerFeedback.h"

using namespace ui;

namespace {

View scorePill(std::function<std::optional<double>()> score)
{
    return whenSome(score, [](double value) { return wordedPill(scoreLabel(value), scoreStatus(value)); });
}

/// One of the shared blocks of what the AI said, in a card of the pane while it has something to say.
View aiCard(Text body, View block)
{
    return when(notEmpty(body), paneCard(block, 18, 14));
}

} // namespace

View savedAnswerPane(QuestionCardsModel *model, Answer opened)
{
    const auto answer = liveRecord(model, opened, studyItem(opened).id);
    const View firstRow = row({
                                  label([=] { return answer().question; }).font(19, Weight::Semibold).selectable(),
                                  spacer(6),
                                  scorePill([=] { return answer().score; }),
                                  quietIconButton("trash", text("删除回答", "Delete Answer"), true).onClick([=] {
                                      model->pendingDeleteAnswer = answer();
                                  }),
                                  quietIconButton("xmark", text("关闭详情", "Close Detail")).onClick([=] {
                                      model->selectedItemID = std::nullopt;
                                  }),
                              })
                              .spacing(10)
                              .align(Align::Top);
    const View secondRow =
        row({
                wordedPill([=] { return localizedCardCategory(answer().category); }, u"applied"_s),
                spacer(),
                brandButton(either(model->busy, text("分析中…", "Analyzing…"), text("AI 深度点评", "Analyze Answer")))
                    .disabled(model->busy)
                    .onClick([=] { model->analyzeSavedAnswer(answer()); }),
            })
            .spacing(8);
    const View header = paneCard(column({firstRow, secondRow}).spacing(12), 20, 16);

    const View answerCard =
        paneCard(column({
                            row({label(text("我的回答", "My Answer")).font(13, Weight::Semibold).color(Theme::muted),
                                spacer(), hideAnswerButton(model)}),
                            markdown([=] { return answer().answer; }, 14),
                        })
                     .spacing(8),
            18, 14);
    const Text feedback = [=] { return answer().aiFeedback.value_or(QString()); };
    const Text improved = [=] { return answer().aiImprovedAnswer.value_or(QString()); };
    const View answerArea = group({
        answerCard,
        aiCard(feedback, feedbackBlock(feedback, 13.5)),
        aiCard(improved, improvedAnswerBlock(improved, 13.5)),
    });
    return paneColumn({header, when(answerShown(model), answerArea, revealAnswerButton(model))}, 780, 26);
}
