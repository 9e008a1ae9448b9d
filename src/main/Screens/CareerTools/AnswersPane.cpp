/*
 * Lays out the saved answers as a list beside a detail column: a click on a row sets
 * `selectedAnswerID`, and the column shows what `selectedAnswer()` finds for it. The views keep no
 * state of their own; their lambdas read the model's properties, and clicks write to these or call
 * the model. Deleting takes two steps: the bin button only fills `answerPendingDelete`, whose
 * presence opens the dialog that calls `deletePendingAnswer()`.
 */
#include "Design/Kit.h"
#include "Screens/CareerTools/CareerToolsPanes.h"
#include "Screens/Shared/AnswerFeedback.h"
#include "Screens/Shared/Scores.h"

using namespace ui;

namespace {

constexpr int listWidth = Theme::Size::column;

QString categoryLabel(const QString &category)
{
    static const std::map<QString, std::pair<const char *, const char *>> labels{
        {u"general"_s, {"综合", "General"}},
        {u"behavioral"_s, {"行为面", "Behavioral"}},
        {u"technical"_s, {"技术面", "Technical"}},
        {u"system_design"_s, {"系统设计", "System Design"}},
        {u"product"_s, {"业务/产品", "Product"}},
        {u"project"_s, {"项目复盘", "Project"}},
        {u"hr"_s, {"HR 面", "HR"}},
    };
    // The keys are lower case and the category is lowered to match, so "HR" finds "hr". A category
    // without an entry is shown as it came.
    const auto found = labels.find(category.toLower());
    return found == labels.end() ? category : text(found->second.first, found->second.second)();
}

View answerRow(CareerToolsModel *model, const Answer &answer)
{
    // The lambdas copy the answer, because they run after this function has returned and the
    // reference may no longer hold.
    const Flag selected = [=] { return model->selectedAnswerID.value() == answer.id; };
    const Phrase score = scoreLabel(answer.score);
    const View details = row({
        label([=] { return categoryLabel(answer.category); }),
        spacer(),
        when(!score.isEmpty(), label(score).font(Theme::Type::caption, Weight::Semibold).color(Theme::ink)),
    });
    const View content = column({
        label(answer.question).font(Theme::Type::body, Weight::Semibold).color(Theme::ink).lineLimit(2),
        details.font(Theme::Type::caption).color(Theme::muted),
    });
    return selectableCard(content.spacing(Theme::Space::tight).padding(Theme::Space::medium).fillWidth(), selected,
        [=] { model->selectedAnswerID = answer.id; });
}

View answerList(CareerToolsModel *model)
{
    const Flag none = [=] { return model->answers.items().value().isEmpty(); };
    const View noAnswers = emptyState(
        {.icon = "text.quote", .title = text("暂无历史回答", "No Saved Answers"), .failure = model->answers.error});
    // `loading` covers the whole of `loadAll()`, so an empty list keeps its spinner until the
    // later steps have ended too, and only then says that there are no answers.
    const Flag loading = [=] { return model->loading.value() && model->answers.items().value().isEmpty(); };
    const View rows = lazyList(model->answers.items(), [=](const Answer &answer) { return answerRow(model, answer); },
        {.spacing = Theme::Space::small,
            .padding = {Theme::Space::medium, Theme::Space::medium, Theme::Space::medium, Theme::Space::medium},
            .placeholder = when(loading, spinner().fill(), noAnswers),
            .showsPlaceholder = none});
    return rows.width(listWidth).fillHeight().background(Theme::listPane);
}

View answerCard(CareerToolsModel *model, const Answer &answer)
{
    // `busy` is one flag for the analysis, the career advice and the saving of the goal, so each
    // of them holds this button back.
    const View analyse =
        brandButton(either(model->busy, text("分析中…", "Analyzing…"), text("AI 深度点评", "Analyze Answer")))
            .onClick([=] { model->analyzeSelectedAnswer(); })
            .disabled(model->busy);
    const View remove = quietIconButton("trash", text("删除回答", "Delete Answer"), true).onClick([=] {
        // The whole answer is kept rather than its ID, so that the dialog can quote the question
        // without a lookup.
        model->answerPendingDelete = answer;
    });
    const View header =
        row({label(answer.question).font(Theme::Type::title2, Weight::Semibold).fillWidth(), analyse, remove});
    return column({header.spacing(Theme::Space::small).align(Align::Top),
                      label(answer.answer).font(Theme::Type::headline).selectable()})
        .spacing(Theme::Space::medium)
        .padding(Theme::Space::pane)
        .fillWidth()
        .desktopCard(Theme::Radius::card);
}

View card(View content)
{
    return content.padding(Theme::Space::pane).fillWidth().desktopCard(Theme::Radius::card);
}

// Used in two places: below the advice card in the scrolled column, and alone in the middle when
// there is no advice either.
View noSelection()
{
    return emptyState({.icon = "text.quote", .title = text("选择一条回答查看 AI 诊断", "Select an Answer")});
}

View selectedDetail(CareerToolsModel *model)
{
    // An absent text and an empty one are treated alike: the answer then shows without that block,
    // and with neither text only its own card is left.
    const auto describe = [=](const Answer &answer) {
        const QString feedback = answer.aiFeedback.value_or(QString());
        const QString improved = answer.aiImprovedAnswer.value_or(QString());
        const View blocks = column({
            answerCard(model, answer),
            when(!feedback.isEmpty(), card(feedbackBlock(feedback))),
            when(!improved.isEmpty(), card(improvedAnswerBlock(improved))),
        });
        return blocks.spacing(Theme::Space::large);
    };
    return whenSome([=] { return model->selectedAnswer(); }, describe, noSelection());
}

View answerDetail(CareerToolsModel *model)
{
    // The advice belongs to no single answer, so its card stands above the detail whether or not
    // an answer is selected.
    const Flag hasAdvice = [=] { return model->careerAdvice.value().has_value(); };
    const View content = column({when(hasAdvice, careerAdviceCard(model)), selectedDetail(model)});
    const View centred =
        content.spacing(Theme::Space::large).padding(Theme::Space::wide).maxWidth(Theme::Size::detailColumn);
    const View scrolled = scroll(centred.fillWidth(Align::Center));
    // Alone, the placeholder stands in the middle of the column, as the list's does.
    const Flag bare = [=] { return !model->careerAdvice.value() && !model->selectedAnswer(); };
    // With no answers at all, the list's empty state says it all: there is nothing to select.
    const Flag hasAnswers = [=] { return !model->answers.items().value().isEmpty(); };
    // With advice or a selection the scrolled column shows. With neither, the notice shows if
    // there are answers, else a clear rectangle that keeps the column's space filled.
    return when(bare, when(hasAnswers, noSelection().fill(), rectangle(Theme::clear).fill()), scrolled).fill();
}

Dialog deleteConfirmation(CareerToolsModel *model)
{
    // Evaluated with nothing pending, the message is empty instead of reading an answer that is
    // not there.
    const Text message = [=]() -> QString {
        const std::optional<Answer> answer = model->answerPendingDelete;
        if (!answer)
            return {};
        // Only the Chinese message names the question.
        return text(u"将永久删除该问题回答及 AI 点评记录：「"_s + answer->question + u"」"_s,
            u"This will permanently delete this saved answer and its AI analysis."_s)();
    };
    return confirmation({
        .title = text("确认删除该回答？", "Delete this answer?"),
        .message = message,
        .confirm = text("删除", "Delete"),
        .act = [=] { model->deletePendingAnswer(); },
    });
}

} // namespace

View answersContent(CareerToolsModel *model)
{
    return row({answerList(model), divider(), answerDetail(model)})
        .align(Align::Top)
        .dialog(presence(model->answerPendingDelete), deleteConfirmation(model));
}
