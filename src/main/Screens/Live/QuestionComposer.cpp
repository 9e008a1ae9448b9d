/*
 * Builds the card for typing a question, with its buttons in a row beside the field. The draft
 * lives in the workspace: the field edits it, its length sets the field's height, and
 * `canAskDraft()` decides whether the generate button is enabled. Return and that button both lead
 * to `askDraft()`. While a hint is being generated, the stop button takes the generate button's
 * place.
 */
#include "Screens/Live/QuestionComposer.h"

#include "Design/Kit.h"
#include "Screens/Live/LiveModel.h"

using namespace ui;

namespace {

/// Makes room a little ahead of the text. The field itself grows further if the text wraps sooner.
int fieldHeight(const QString &draft)
{
    constexpr qsizetype charactersPerLine = 42;
    constexpr qsizetype lineHeight = 20;
    // An estimate from line breaks and full lines of text. A draft that counts 100 characters with
    // one line break gives 1 + 100 / 42 = 3 further lines, so 60 is added to the base height. The
    // division rounds down: 41 characters add nothing, 42 add a line.
    const qsizetype furtherLines = draft.count(u'\n') + characterCount(draft) / charactersPerLine;
    // The type is spelled out for `std::min` so that its two arguments may differ in type. The cap
    // also keeps a very long draft from pushing the card over the conversation.
    return static_cast<int>(
        std::min<qsizetype>(Theme::Size::questionField + furtherLines * lineHeight, Theme::Size::tallestQuestionField));
}

View questionField(LiveModel *model)
{
    // Both heights leave out a nudge because the padding put around the composer below adds it
    // back. Change the two together, or the padded field no longer matches `fieldHeight()`.
    const ComposerOptions options{
        .placeholder = text(
            "手动输入面试问题，按回车立即获取回答提示…", "Type an interview question and press Return for a hint…"),
        .minHeight = [=] { return fieldHeight(model->app.draft) - Theme::Space::nudge; },
        .maxHeight = Theme::Size::tallestQuestionField - Theme::Space::nudge,
        .onSubmit = [=] { model->askDraft(); },
    };
    return composer(model->app.draft, options).padding(0, Theme::Space::nudge, 0, 0);
}

View continueButton(LiveModel *model)
{
    const View symbol = icon("text.append").font(Theme::Type::caption, Weight::Semibold);
    const View title = label(text("接着我的话答", "Continue Mine")).font(Theme::Type::small, Weight::Medium);
    // The last padding comes after the background and the click, so it sets the capsule off from
    // its surroundings without making it larger.
    return row({symbol, title})
        .spacing(Theme::Space::tight)
        .color(Theme::ink)
        .fixedWidth()
        .padding(Theme::Space::control, 0)
        .height(Theme::Size::chipButton)
        .background(Theme::subtle.onHover(Theme::selectedNav), capsule)
        .help(text("顺着我刚才说的话继续补全要点并收尾", "Continue smoothly from what I just said"))
        .onClick([=] { model->continueMyAnswer(); })
        .padding(0, 0, 0, Theme::Space::hairline);
}

View stopButton(Workspace &app)
{
    return layers(
        {rectangle(Theme::ink, Theme::Radius::hairline).frame(Theme::Size::liveStopMark, Theme::Size::liveStopMark)})
        .frame(Theme::Size::fieldButton, Theme::Size::fieldButton)
        .background(Theme::surface.onHover(Theme::subtle), capsule)
        .border(Theme::border)
        .help(text("停止生成", "Stop Generating"))
        .onClick([&app] { app.cancelGeneration(); });
}

View generateButton(LiveModel *model)
{
    // One flag drives the colours, the opacity and whether the button is enabled, so its look
    // cannot disagree with what it does. A draft of blanks alone counts as no question.
    const Flag hasQuestion = [=] { return model->canAskDraft(); };
    return icon("arrow.up")
        .font(Theme::Type::emphasis, Weight::Bold)
        .color(either(hasQuestion, Theme::primaryButtonInk, Theme::muted))
        .frame(Theme::Size::fieldButton, Theme::Size::fieldButton)
        .background(either(hasQuestion, Theme::accentButton, Theme::subtle), capsule)
        .help(text("生成回答", "Generate Hint"))
        .onClick([=] { model->askDraft(); })
        .enabled(hasQuestion)
        .opacity(either(hasQuestion, 1.0, 0.7));
}

} // namespace

View questionComposer(LiveModel *model)
{
    Workspace &app = model->app;
    const View controls = row({
        questionField(model),
        when(app.hasMySpeech, continueButton(model)),
        when(app.generating, stopButton(app), generateButton(model)),
    });
    // Aligned to the bottom, so the buttons stay at the last line while the field grows upwards.
    return controls.spacing(Theme::Space::control)
        .align(Align::Bottom)
        .padding(Theme::Space::card, Theme::Space::small, Theme::Space::control, Theme::Space::small)
        .background(Theme::surface, Theme::Radius::large)
        .border(Theme::border)
        .shadow(Theme::cardShadow, 10, 3);
}
