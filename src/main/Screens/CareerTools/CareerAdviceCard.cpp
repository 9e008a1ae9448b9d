/*
 * Draws the career advice reply as a card with a button that dismisses it. `switchOn()` hands the
 * model's reply to a lambda that parses it with `CareerAdvice::of()`, and `adviceBlocks()` builds
 * the body from the result, so the helpers take plain values and know nothing of the model. Parts
 * without text are left out one by one, and a reply with nothing to show gets a notice instead.
 */
#include "Design/Kit.h"
#include "Localisation/DesktopL10n.h"
#include "Screens/CareerTools/CareerAdvice.h"
#include "Screens/CareerTools/CareerToolsPanes.h"

using namespace ui;

namespace {

View tile(Views lines)
{
    const View content = column(std::move(lines));
    return content.spacing(Theme::Space::tight)
        .padding(Theme::Space::control)
        .fillWidth()
        .background(Theme::subtle, Theme::Radius::control);
}

// The caller must check that there are items, since an empty list would leave the heading alone in
// its box.
View bullets(Text heading, Paint color, const QStringList &items)
{
    Views lines{label(heading).font(Theme::Type::emphasis, Weight::Semibold).color(color)};
    for (const QString &item : items)
        lines.push_back(label(u"• "_s + item).font(Theme::Type::body).color(Theme::ink).selectable());
    const View content = column(std::move(lines));
    return content.spacing(Theme::Space::snug)
        .padding(Theme::Space::medium)
        .fillWidth()
        .background(Theme::subtle, Theme::Radius::medium);
}

View headed(Text heading, Views tiles)
{
    // `tiles` is a copy of the caller's list, so the heading can be put in front without changing
    // the original.
    tiles.insert(tiles.begin(), label(heading).font(Theme::Type::emphasis, Weight::Semibold).color(Theme::ink));
    const View content = column(std::move(tiles));
    return content.spacing(Theme::Space::small);
}

View planTile(const CareerAdvice::Step &step)
{
    return tile({
        when(!step.skill.isEmpty(), label(step.skill).font(Theme::Type::body, Weight::Semibold).color(Theme::ink)),
        when(!step.suggestion.isEmpty(),
            label(step.suggestion).font(Theme::Type::callout).color(Theme::muted).selectable()),
    });
}

View pathTile(const CareerAdvice::Path &path)
{
    // Made even when the gap is empty, in which case the last `when()` below leaves it out. A gap
    // of "SQL" reads "Gap: SQL".
    const Phrase gap = text("差距与建议：%1", "Gap: %1").arg(path.gap);
    return tile({
        when(!path.role.isEmpty(), label(path.role).font(Theme::Type::body, Weight::Semibold).color(Theme::ink)),
        when(!path.reason.isEmpty(),
            label(path.reason).font(Theme::Type::callout).color(Theme::ink.opacity(0.9)).selectable()),
        when(!path.gap.isEmpty(), label(gap).font(Theme::Type::small).color(Theme::muted).selectable()),
    });
}

View adviceBlocks(const CareerAdvice &advice)
{
    // Checked first, because without content every block below would be left out and the card
    // would be blank under its header.
    if (!advice.hasContent()) {
        return label(text("暂无可展示的职业建议，请先积累几条面试回答后再生成。",
                         "No career advice details returned yet. Add more interview answers and try again."))
            .font(Theme::Type::body)
            .color(Theme::muted);
    }
    // `CareerAdvice::of()` has dropped the entries without any text, so each tile made here has at
    // least one line.
    Views plan, paths;
    for (const CareerAdvice::Step &step : advice.plan)
        plan.push_back(planTile(step));
    for (const CareerAdvice::Path &path : advice.paths)
        paths.push_back(pathTile(path));
    const QString summary = advice.summary.value_or(QString());
    // The headings of the strengths and weaknesses are looked up by key first, so that a language
    // table can supply them; the Chinese and English pair is their fallback.
    const View blocks = column({
        when(!summary.isEmpty(), markdown(summary, Theme::Type::body)),
        when(!advice.strengths.isEmpty(),
            bullets(DesktopL10n::text("answerBank.strengths", text("核心优势", "Strengths")), Theme::success,
                advice.strengths)),
        when(!advice.weaknesses.isEmpty(),
            bullets(DesktopL10n::text("answerBank.weaknesses", text("待提升项", "Areas to Improve")), Theme::warning,
                advice.weaknesses)),
        when(!plan.empty(), headed(text("针对性提升计划", "Improvement Plan"), plan)),
        when(!paths.empty(), headed(text("推荐职业路径", "Career Paths"), paths)),
    });
    return blocks.spacing(Theme::Space::card);
}

} // namespace

View careerAdviceCard(CareerToolsModel *model)
{
    // Dismissing clears the reply itself, on which `answerDetail()` makes the card depend. To see
    // advice again, it must be requested again.
    const View header = row({
        iconLabel("sparkles", text("AI 综合职业建议", "AI Career Advice"))
            .font(Theme::Type::headline, Weight::Semibold)
            .color(Theme::ink),
        spacer(),
        quietIconButton("xmark", text("收起建议", "Dismiss")).onClick([=] { model->careerAdvice = std::nullopt; }),
    });
    // The property is empty once the card is dismissed, so a blank value stands in for the reply
    // and there is still something to parse.
    const auto blocks = [](const std::optional<JSONValue> &reply) {
        return adviceBlocks(CareerAdvice::of(reply.value_or(JSONValue())));
    };
    const View content = column({header, switchOn(model->careerAdvice, blocks)});
    return content.spacing(Theme::Space::card).padding(Theme::Space::pane).fillWidth().desktopCard(Theme::Radius::card);
}
