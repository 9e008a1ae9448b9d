/*
 * Builds the view pieces that question card panes share: the switch between hidden and shown
 * answer, the column and card frames, the title row and the practice editor. They keep no state of
 * their own; flags and click handlers read and write the study list through the model pointer,
 * which must outlive the views.
 */
#include "Design/Kit.h"
#include "Screens/QuestionCards/QuestionCardsPanes.h"

using namespace ui;

Flag answerShown(QuestionCardsModel *model)
{
    // Outside study mode the answer shows whatever `answerRevealed` holds.
    return [=] { return !model->list.studyMode.value() || model->list.answerRevealed.value(); };
}

View revealAnswerButton(QuestionCardsModel *model)
{
    const View content =
        iconLabel("eye", text("翻转查看答案", "Reveal Answer")).frame({.minHeight = Theme::Size::revealAnswer});
    return wideActionButton(ButtonVariant::Brand, content).onClick([=] { model->list.answerRevealed = true; });
}

View hideAnswerButton(QuestionCardsModel *model)
{
    const View button = iconLabel("eye.slash", text("隐藏答案", "Hide Answer"))
                            .font(Theme::Type::footnote, Weight::Medium)
                            .color(Theme::muted)
                            .onClick([=] { model->list.answerRevealed = false; });
    return when(model->list.studyMode, button);
}

View paneColumn(Views children, int width, int padding)
{
    const View content = column(std::move(children)).spacing(Theme::Space::large);
    return content.padding(padding).maxWidth(width).fillWidth(Align::Center);
}

Flag isNarrowPane(State<QSize> size)
{
    // A width of 0 counts as not narrow, so a pane without a size yet takes the one-row form.
    return [size] { return size().width() > 0 && size().width() < Theme::Size::studyOneRow; };
}

View titleAndTools(QuestionCardsModel *model, View title, Views tools, Flag narrow)
{
    // `tools` is the function's own copy, so the close button is added last without touching the
    // caller's list. Clearing the id also empties the list's derived current item.
    tools.push_back(quietIconButton("xmark", text("关闭详情", "Close Detail")).onClick([=] {
        model->list.selectedItemID = std::nullopt;
    }));
    const View toolRow = row(std::move(tools)).spacing(Theme::Space::control).align(Align::Top);
    // A narrow pane puts the tools on a line above the title, which then gets the full width.
    return when(narrow, column({row({spacer(), toolRow}), title}).spacing(Theme::Space::small),
        row({title, spacer(Theme::Space::small), toolRow}).spacing(Theme::Space::control).align(Align::Top));
}

View paneCard(View content, int padding, double radius)
{
    return content.padding(padding).fillWidth().desktopCard(radius);
}

View textCard(Text title, Text body, Paint titleColor, View accessory)
{
    const View heading =
        row({label(title).font(Theme::Type::headline, Weight::Semibold).color(titleColor), spacer(), accessory});
    // An empty body hides the whole card, heading and accessory included.
    return when(notEmpty(body),
        paneCard(column({heading, markdown(body, Theme::Type::emphasis)}).spacing(Theme::Space::small),
            Theme::Space::pane, Theme::Radius::card));
}

View practiceEditor(QuestionCardsModel *model, Text name)
{
    // The editor is bound to the draft itself, so selecting another item replaces the text in it.
    return textEditor(model->list.practiceDraft, {.plain = true, .minLines = 7})
        .font(Theme::Type::emphasis)
        .frame({.minHeight = Theme::Size::answerEditor})
        .padding(Theme::Space::medium)
        .desktopCard(Theme::Radius::card)
        .accessibleName(std::move(name));
}
