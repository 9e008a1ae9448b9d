/*
 * Lays out the draft's rounds as cards, each with a name, a few actions and its questions. Text
 * goes straight into the draft through bindings that hold positions, while adding and removing go
 * through the model. The cards are built from the question counts alone, so a change of structure
 * builds them anew and typing leaves them in place.
 */
#include "Core/Observation.h"
#include "Design/Kit.h"
#include "Screens/Stories/Editor/StoryEditorSheet.h"

using namespace ui;

namespace {

/// A field of one question, found by position each time it is read or written.
Binding<QString> questionField(
    StoryEditorModel *model, qsizetype round, qsizetype question, QString StoryQuestion::*member)
{
    // The bounds are checked at each call, because a removal shortens the lists under bindings
    // that were made before it. A position past the end reads as empty text.
    return {[=] {
                const QList<StoryRound> &rounds = model->draft.value().rounds;
                if (round >= rounds.size() || question >= rounds[round].questions.size())
                    return QString();
                return rounds[round].questions[question].*member;
            },
        [=](const QString &value) {
            // A value equal to the stored one returns before modify, so a field that repeats its
            // own text does not touch the draft.
            const QList<StoryRound> &rounds = model->draft.value().rounds;
            if (round >= rounds.size() || question >= rounds[round].questions.size()
                || rounds[round].questions[question].*member == value)
                return;
            modify(model->draft, [&](StoryDraft &draft) { draft.rounds[round].questions[question].*member = value; });
        }};
}

// Follows the rules of questionField: a round that is gone reads as empty and ignores writes, and
// an equal label changes nothing.
Binding<QString> roundLabel(StoryEditorModel *model, qsizetype round)
{
    return {[=] {
                const QList<StoryRound> &rounds = model->draft.value().rounds;
                return round < rounds.size() ? rounds[round].label : QString();
            },
        [=](const QString &value) {
            if (round < model->draft.value().rounds.size() && model->draft.value().rounds[round].label != value)
                modify(model->draft, [&](StoryDraft &draft) { draft.rounds[round].label = value; });
        }};
}

// Positions count from 0 and the placeholder from 1, so question 0 reads "Question 1".
View questionCard(StoryEditorModel *model, qsizetype round, qsizetype question, bool removable)
{
    const View remove = quietIconButton("minus.circle", text("删除此题", "Remove Question"), true).onClick([=] {
        model->removeQuestion(round, question);
    });
    const View prompt = row({
        textField(questionField(model, round, question, &StoryQuestion::prompt),
            {.placeholder = text("面试问题 %1", "Question %1").arg(question + 1)})
            .fillWidth(),
        removable ? remove : View(),
    });
    const View card = column({
        prompt.spacing(Theme::Space::snug),
        textField(questionField(model, round, question, &StoryQuestion::notes),
            {.placeholder = text("考察要点 / 回答笔记", "Notes / key takeaways")}),
    });
    return card.spacing(Theme::Space::tight)
        .padding(Theme::Space::small)
        .fillWidth()
        .background(Theme::subtle, Theme::Radius::control);
}

// The count of questions is fixed for the life of a card, so the add and remove buttons are
// settled once, here. The import button asks the draft each time instead, as the round itself
// tells how many slots it has.
View roundCard(StoryEditorModel *model, qsizetype round, qsizetype questions, bool removable)
{
    const View header = row({
        textField(roundLabel(model, round), {.placeholder = text("轮次名称（如：一面技术面）", "Round Name")})
            .fillWidth(),
        secondaryButton(text("从录音导入题目", "Import from Recording"), "waveform")
            .onClick([=] { model->importTarget = round; })
            .visible([=] {
                const QList<StoryRound> &rounds = model->draft.value().rounds;
                return round < rounds.size() && rounds[round].availableSlots() >= 1;
            }),
        questions < StoryRound::maximumQuestions
            ? secondaryButton(text("+ 加一题", "+ Question")).onClick([=] { model->addQuestion(round); })
            : View(),
        removable ? quietIconButton("trash", text("删除该轮次", "Remove Round"), true).onClick([=] {
            model->removeRound(round);
        })
                  : View(),
    });
    Views parts{header.spacing(Theme::Space::small)};
    // A round's only question gets no remove button, which keeps at least one question in the
    // form.
    for (qsizetype question = 0; question < questions; ++question)
        parts.push_back(questionCard(model, round, question, questions >= 2));
    return column(parts)
        .spacing(Theme::Space::small)
        .padding(Theme::Space::medium)
        .fillWidth()
        .desktopCard(Theme::Radius::card);
}

} // namespace

View roundsEditor(StoryEditorModel *model)
{
    const std::function<QList<qsizetype>()> shape = [=] { return model->shape(); };
    // Rounds of three questions and one give {3, 1}: two cards, both removable, where only the
    // first lets its questions go. One more question in the second gives {3, 2}, and the cards are
    // built again.
    return switchOn(shape, [=](const QList<qsizetype> &sizes) -> View {
        Views cards;
        for (qsizetype round = 0; round < sizes.size(); ++round)
            cards.push_back(roundCard(model, round, sizes[round], sizes.size() >= 2));
        return column(cards).spacing(Theme::Space::medium);
    });
}
