/*
 * Builds the card that edits one scoring dimension: name, weight and AI switch in a row, with the
 * level descriptions folded away below. Nothing is stored here. Each control writes through a
 * binding to a field, and that write travels up through the dimension's binding to whoever
 * supplied it.
 */
#include "Screens/Rubric/DimensionCard.h"

#include "Design/Kit.h"
#include "Localisation/DesktopL10n.h"
#include "Screens/Rubric/RubricEditorModel.h"

using namespace ui;

namespace {

constexpr int levelCount = 5;

View weightStepper(Binding<qint64> weight)
{
    // The stepper counts in `int` while the weight is a `qint64`, so this binding converts both
    // ways. The range from 0 to `fullWeight` limits one dimension; whether the weights add up is
    // for the model to check.
    const Binding<int> percent([=] { return static_cast<int>(weight()); }, [=](int value) { weight.set(value); });
    const Text title = [=] { return text("权重：%1%", "Weight: %1%").arg(weight()); };
    // Wide enough for any weight, so that the buttons stay under the pointer and the cards line up.
    const View caption = label(title)
                             .font(Theme::Type::callout)
                             .monospacedDigits()
                             .minWidth(Theme::Size::weightCaption, Align::Trailing);
    return stepper(percent, 0, RubricEditorModel::fullWeight, caption);
}

/// A level that the service did not send reads as empty, and is added once it is written.
Binding<QString> levelText(Binding<QMap<QString, QString>> levels, int level)
{
    // The map is keyed by the level's number as text, so level 3 is found under "3".
    const QString key = QString::number(level);
    return {[=] { return levels().value(key); },
        [=](const QString &description) {
            // The binding can only replace the whole map, so the current one is copied, changed
            // and set again. Reading it at the time of the edit keeps the other levels: {"1":
            // "Weak"} becomes {"1": "Weak", "3": "Good"} when level 3 is written.
            QMap<QString, QString> edited = levels();
            edited.insert(key, description);
            levels.set(edited);
        }};
}

View levelRow(int level, Binding<QString> description)
{
    const View score =
        label(u"%1/%2"_s.arg(level).arg(levelCount)).font(Theme::Type::footnote, Weight::Semibold).monospacedDigits();
    const EditorOptions options{.placeholder = text("%1 分标准", "Level %1 description").arg(level), .maxLines = 3};
    const View editor = textEditor(description, options).weight(Weight::Regular).color(Theme::ink);
    return row({score.width(Theme::Size::levelScore, Align::Leading).padding(0, Theme::Space::small, 0, 0), editor})
        .align(Align::Top)
        .spacing(Theme::Space::small);
}

View levelCriteria(Binding<QMap<QString, QString>> levels)
{
    Views rows;
    // Levels run from 1 to 5, both included, and a row appears for each even when the map has no
    // entry for it.
    for (int level = 1; level <= levelCount; ++level)
        rows.push_back(levelRow(level, levelText(levels, level)));
    const Phrase title = text("各档位评分说明 (1–5 分)", "Level Criteria (1–5)");
    return disclosure(title, column(rows).spacing(Theme::Space::snug).padding(0, Theme::Space::snug, 0, 0))
        .font(Theme::Type::small, Weight::Medium)
        .color(Theme::muted);
}

} // namespace

View dimensionCard(Binding<ScoringDimension> dimension)
{
    const Phrase namePlaceholder = DesktopL10n::text("scoring.dimensionName", text("维度名称", "Dimension Name"));
    const Phrase aiScore = DesktopL10n::text("scoring.aiAutoScore", text("AI 评分", "AI Score"));
    // `member` narrows the dimension's binding to one field, so the card's caller still receives a
    // whole dimension on a change.
    const View summary = row({
        textField(member(dimension, &ScoringDimension::name), {.placeholder = namePlaceholder}),
        weightStepper(member(dimension, &ScoringDimension::weight)),
        checkbox(member(dimension, &ScoringDimension::aiEnabled), label(aiScore).font(Theme::Type::small)),
    });
    return column({summary.spacing(Theme::Space::control), levelCriteria(member(dimension, &ScoringDimension::levels))})
        .spacing(Theme::Space::control)
        .padding(Theme::Space::card)
        .desktopCard(Theme::Radius::card);
}
