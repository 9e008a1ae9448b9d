/*
 * Builds the detail pane of one flash card: its facts and actions, the question, and the answer
 * with the mastery tiles. The texts and clicks go through one function, card, that returns the
 * record as it is at that moment, so a review or an edit shows without building the pane again.
 * Changes are handed to model->actions, and the busy flag blocks some of them meanwhile. Until the
 * answer is shown, a reveal button takes the place of both answer and rating.
 */
#include "Design/Kit.h"
#include "Screens/QuestionCards/QuestionCardsPanes.h"

using namespace ui;

namespace {

// The top of the mastery scale. The statistics text below and the level bar in the list rows write
// the same 5 out for themselves, and levelTitle has one name for each level, so a change here has
// to reach them too.
constexpr qint64 levels = 5;

Phrase levelTitle(qint64 level)
{
    switch (level) {
    case 1:
        return text("生疏", "New");
    case 2:
        return text("有印象", "Hard");
    case 3:
        return text("一般", "OK");
    case 4:
        return text("熟练", "Good");
    // Takes level 5, and with it any number outside 1 to 4.
    default:
        return text("精通", "Mastered");
    }
}

View levelTile(QuestionCardsModel *model, std::function<FlashCard()> card, qint64 level)
{
    // The tile that matches the stored level is lit: a card at level 3 lights "OK", and one at 0
    // lights none. The lit tile can still be clicked, which records another review at the same
    // level.
    const Flag current = [=] { return card().masteryLevel == level; };
    const View content = column({
                                    label(QString::number(level)).font(Theme::Type::body, Weight::Bold),
                                    label(levelTitle(level)).font(Theme::Type::caption),
                                })
                             .spacing(Theme::Space::nudge)
                             .align(Align::Center);
    return content.color(either(current, Theme::background, Theme::ink))
        .padding(0, Theme::Space::small)
        .fillWidth(Align::Center)
        .background(either(current, Theme::ink, Theme::subtle.opacity(0.7)), Theme::Radius::control)
        .border(either(current, Theme::clear, Theme::border))
        .selected(current)
        .disabled(model->busy)
        .onClick([=] { model->actions.reviewFlashcard(card(), level); });
}

} // namespace

View flashCardPane(QuestionCardsModel *model, FlashCard opened)
{
    // From here on the card is read through this function and not from opened, which is the record
    // as it was when the pane was built. Handlers call it at the click, so they act on the current
    // text and level.
    const auto card = liveRecord(model, opened, studyItem(opened).id);
    const Text statistics = [=] {
        const FlashCard shown = card();
        return text("复习 %1 次 · 掌握度 %2/5", "Reviewed %1x · Mastery %2/5")
            .arg(shown.reviewCount, shown.masteryLevel)();
    };
    const View firstRow =
        row({
                wordedPill(
                    [=] {
                        const FlashCard shown = card();
                        return shown.jobCompany ? *shown.jobCompany : localizedCardCategory(shown.category);
                    },
                    u"applied"_s),
                label(statistics).font(Theme::Type::small).color(Theme::muted).lineLimit(1).layoutPriority(-1),
                spacer(Theme::Space::snug),
                quietIconButton("trash", text("删除问答卡", "Delete Card"), true).disabled(model->busy).onClick([=] {
                    // Only marks the card as pending; nothing is deleted by this click itself.
                    model->actions.flashcardPendingDelete = card();
                }),
                quietIconButton("xmark", text("关闭详情", "Close Detail")).onClick([=] {
                    // The pane has no closed state of its own: clearing the selection is what
                    // closes it.
                    model->list.selectedItemID = std::nullopt;
                }),
            })
            .spacing(Theme::Space::small);
    // Improving waits while the model is busy, as do deleting and rating; editing, polishing in
    // the chat and closing stay available.
    const View secondRow =
        row({
                secondaryButton(text("AI 优化答案", "AI Improve"), "sparkles").disabled(model->busy).onClick([=] {
                    model->actions.improveFlashcard(card());
                }),
                secondaryButton(text("编辑", "Edit"), "pencil").onClick([=] { model->actions.openEditor(card()); }),
                spacer(),
                brandButton(text("交给 AI 打磨", "Polish with AI"), "bubble.left.and.bubble.right").onClick([=] {
                    model->actions.polishInChat(studyItem(card()));
                }),
            })
            .spacing(Theme::Space::small);
    const View question = paneCard(
        column({
                   label(text("问题", "Question")).font(Theme::Type::small, Weight::Semibold).color(Theme::muted),
                   label([=] { return card().question; }).font(Theme::Type::title2, Weight::Semibold).selectable(),
               })
            .spacing(Theme::Space::medium),
        22, Theme::Radius::large);
    const View answer = paneCard(
        column(
            {
                row({label(text("参考答案", "Answer")).font(Theme::Type::small, Weight::Semibold).color(Theme::success),
                    spacer(), hideAnswerButton(model)}),
                markdown([=] { return card().answer; }, Theme::Type::headline),
            })
            .spacing(Theme::Space::medium),
        22, Theme::Radius::large);
    Views tiles;
    for (qint64 level = 1; level <= levels; ++level)
        tiles.push_back(levelTile(model, card, level));
    const View rating = paneCard(column({
                                            label(text("本次掌握度打分（自动记录复习进度）", "Rate Your Mastery"))
                                                .font(Theme::Type::body, Weight::Semibold),
                                            row(std::move(tiles)).spacing(Theme::Space::small),
                                        })
                                     .spacing(Theme::Space::control),
        16, Theme::Radius::card);
    // Answer and rating are grouped under one condition, so that the user recalls the answer
    // before grading and cannot rate a hidden one.
    return paneColumn({column({firstRow, secondRow}).spacing(Theme::Space::control), question,
                          when(answerShown(model), group({answer, rating}), revealAnswerButton(model))},
        Theme::Size::readingColumn, Theme::Space::page);
}
