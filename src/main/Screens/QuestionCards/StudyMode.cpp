#include "Design/Kit.h"
#include "Screens/QuestionCards/Parts.h"

using namespace ui;

Flag answerShown(QuestionCardsModel *model)
{
    return [=] { return !model->studyMode.value() || model->answerRevealed.value(); };
}

View revealAnswerButton(QuestionCardsModel *model)
{
    const View content = iconLabel("eye", text("翻转查看答案", "Reveal Answer")).frame({.minHeight = 42});
    return wideActionButton(ButtonVariant::Brand, content).onClick([=] { model->answerRevealed = true; });
}

View hideAnswerButton(QuestionCardsModel *model)
{
    const View button = iconLabel("eye.slash", text("隐藏答案", "Hide Answer"))
                            .font(11.5, Weight::Medium)
                            .color(Theme::muted)
                            .onClick([=] { model->answerRevealed = false; });
    return when(model->studyMode, button);
}

View paneColumn(Views children, int width, int padding)
{
    const View content = column(std::move(children)).spacing(16);
    return content.padding(padding).maxWidth(width).fillWidth(Align::Center);
}

View paneCard(View content, int padding, double radius)
{
    return content.padding(padding).fillWidth().desktopCard(radius);
}

View textCard(Text title, Text body, Paint titleColor, View accessory)
{
    const View heading = row({label(title).font(14, Weight::Semibold).color(titleColor), spacer(), accessory});
    return when(notEmpty(body), paneCard(column({heading, markdown(body, 13.5)}).spacing(8), 18, 14));
}

View practiceEditor(QuestionCardsModel *model, Text name)
{
    return textEditor(model->practiceDraft, {.plain = true, .minLines = 7})
        .font(13.5)
        .frame({.minHeight = 150})
        .padding(12)
        .desktopCard(12)
        .accessibleName(std::move(name));
}
