/*
 * Lays out the study sheet: the current card with its answer and grades, or the closing page once
 * the queue is used up. The views hold no state; they read the model's currentIndex, revealed,
 * submitting and completedCount, and their buttons call reveal, submitRating or dismiss. One round
 * runs from the reveal button, which sets revealed, to a grade button, whose accepted grade clears
 * revealed and brings the next card. That change of index is also what ends the session, as the
 * page switches when currentCard returns none.
 */
#include "Screens/QuestionCards/DailyStudy/DailyStudySheet.h"

#include "Design/Engine/Element.h"
#include "Design/Kit.h"
#include "Screens/Shared/WithModel.h"

using namespace ui;

namespace {

/// The sheet is worked by its keys: a focused button would take Space or Return from them, and could close it.
View outOfTabOrder(View button)
{
    return button.with([](Element &element) { element.setFocusPolicy(Qt::NoFocus); });
}

struct Grade {
    Phrase title;
    Qt::Key key;
    qint64 rating;
    Color tint;
};

// One grade as a button that a click or its key sets off. The click handler keeps its own copy of
// the grade, since the list in studyArea is gone once the views are built. The button is disabled
// by the same submitting flag that submitRating checks.
View gradeButton(DailyStudyModel *model, const Grade &grade)
{
    const QString key = QKeySequence(grade.key).toString();
    const View content =
        column({
                   label(grade.title).font(Theme::Type::headline, Weight::Semibold).color(grade.tint),
                   label(text("按 %1 键", "Key %1").arg(key)).font(Theme::Type::tiny).color(Theme::muted),
               })
            .spacing(Theme::Space::nudge)
            .align(Align::Center);
    return outOfTabOrder(content.padding(0, Theme::Space::control)
            .fillWidth(Align::Center)
            .background(grade.tint.opacity(0.1), Theme::Radius::medium)
            .border(grade.tint.opacity(0.35))
            .disabled(model->submitting)
            .onClick([=] { model->submitRating(grade.rating); })
            .shortcut(QKeySequence(grade.key)));
}

View questionCard(DailyStudyModel *model)
{
    // After the last grade there is no current card, though these labels may still be read; a
    // default card then stands in, so that nothing reads an empty optional.
    const auto card = [=] { return model->currentCard().value_or(QuestionCard()); };
    // The index counts from 0 and the label from 1: index 0 in a queue of 12 reads "Card 1 of 12".
    const Text position = [=] {
        return text("第 %1 / %2 题", "Card %1 of %2").arg(model->currentIndex.value() + 1, model->queue.size())();
    };
    const Text source = [=] {
        const QString title = card().sourceTitle.value_or(QString());
        return title.isEmpty() ? QString() : u"· "_s + title;
    };
    // A missing streak and a streak of 0 both give an empty text, which hides the label in the row
    // below.
    const Text streak = [=] {
        const qint64 count = card().streak.value_or(0);
        return count > 0 ? text("连对 %1 次", "Streak %1").arg(count)() : QString();
    };
    const View top =
        row({
                label(position).font(Theme::Type::small, Weight::Semibold).color(Theme::ink),
                when(notEmpty(source), label(source).font(Theme::Type::small).color(Theme::muted).lineLimit(1)),
                spacer(),
                when(notEmpty(streak), label(streak).font(Theme::Type::footnote, Weight::Medium).color(Theme::success)),
            })
            .spacing(Theme::Space::small);
    const View content =
        column({top, label([=] { return card().question; }).font(Theme::Type::title2, Weight::Semibold).selectable()});
    return content.spacing(Theme::Space::control)
        .padding(Theme::Space::section)
        .fillWidth()
        .desktopCard(Theme::Radius::card);
}

// Question, answer and grades for the card on show. The model's revealed flag decides twice: it
// swaps the reveal button for the answer, and it adds the grades. The grades stand outside the
// scrolled part, so a long answer does not push them out of reach.
View studyArea(DailyStudyModel *model)
{
    const View answer =
        column({
                   label(text("参考回答", "Answer")).font(Theme::Type::small, Weight::Semibold).color(Theme::success),
                   markdown([=] { return model->answerText(); }, Theme::Type::headline),
               })
            .spacing(Theme::Space::small)
            .padding(Theme::Space::section)
            .fillWidth()
            .desktopCard(Theme::Radius::card);
    const View reveal = wideActionButton(ButtonVariant::Brand,
        iconLabel("eye", text("翻转查看答案（空格键）", "Reveal Answer (Space)"))
            .frame({.minHeight = Theme::Size::studyRevealAnswer}))
                            .onClick([=] { model->reveal(); })
                            .shortcut(QKeySequence(Qt::Key_Space));
    const View revealButton = outOfTabOrder(reveal);
    // Key and rating are different numbers: keys 1, 2, 3 and 4 send the ratings 0, 2, 4 and 5. A
    // change here must keep to the ratings that submitRating is documented to take, and to the
    // keys named in the subtitle.
    const std::vector<Grade> grades{
        {text("不会", "Again"), Qt::Key_1, 0, Theme::danger},
        {text("模糊", "Hard"), Qt::Key_2, 2, Theme::warning},
        {text("记住", "Good"), Qt::Key_3, 4, Theme::ink},
        {text("熟练", "Easy"), Qt::Key_4, 5, Theme::success},
    };
    Views buttons;
    for (const Grade &grade : grades)
        buttons.push_back(gradeButton(model, grade));
    const View grading = column(
        {
            label(text("回忆程度打分（SM-2 自动安排下次复习间隔）", "Rate your recall (SM-2 schedules next review)"))
                .font(Theme::Type::small)
                .color(Theme::muted),
            row(std::move(buttons)).spacing(Theme::Space::control),
        })
                             .spacing(Theme::Space::small);
    const View scrolled =
        scroll(column({questionCard(model), when(model->revealed, answer, revealButton)}).spacing(Theme::Space::large))
            .fill();
    return column({scrolled, when(model->revealed, grading)}).spacing(Theme::Space::large).fill();
}

// The closing page counts the grades accepted in this session, not the length of the queue. Opened
// with an empty queue, the sheet shows this page at once, with a count of 0.
View completion(DailyStudyModel *model)
{
    const Text summary = [=] {
        return text("本次共复习 %1 道高频面试题，系统已根据记忆曲线自动安排下次复习时间。",
            "Reviewed %1 card(s). Next review dates have been scheduled via SM-2.")
            .arg(model->completedCount.value())();
    };
    const View content = column({
        icon("checkmark.seal.fill", Theme::Type::doneSeal).color(Theme::success),
        label(text("今日背诵已完成！", "Daily Study Complete!")).font(Theme::Type::title2, Weight::Semibold),
        label(summary).font(Theme::Type::body).color(Theme::muted).textAlign(Align::Center),
        outOfTabOrder(brandButton(text("返回题库", "Back to Cards")).onClick([=] { model->dismiss(); })),
    });
    return content.spacing(Theme::Space::card).align(Align::Center).fill();
}

} // namespace

View dailyStudyPage(DailyStudyModel *model)
{
    // Accepted grades over the queue's length: 3 of 12 fill a quarter of the bar. The floor of 1
    // keeps an empty queue from dividing by zero.
    const Number progress = [=] {
        return static_cast<double>(model->completedCount.value())
            / static_cast<double>(std::max<qsizetype>(1, model->queue.size()));
    };
    // The day's figure was taken when the sheet opened and does not change by itself, so this
    // session's grades are added to it: 12 at opening and 3 since then read 15.
    const Text subtitle = [=] {
        const qsizetype done = model->completedCount.value();
        return text("本次已背 %1/%2 · 今日累计 %3 题 · 快捷键：空格翻面，1-4 打分",
            "Session %1/%2 · Reviewed today: %3 · Shortcuts: Space to flip, 1–4 to rate")
            .arg(done, model->queue.size(), model->stats.reviewedToday + done)();
    };
    // Derived from the current card rather than kept as a flag, so it cannot disagree with the
    // index.
    const Flag finished = [=] { return !model->currentCard(); };
    return sheetFrame(
        {
            .title = text("今日背诵 · SM-2 间隔记忆", "Daily SRS Study"),
            .subtitle = subtitle,
            .actions = {outOfTabOrder(secondaryButton(text("结束背诵", "Done")).onClick([=] { model->dismiss(); }))},
            .errors = {{BannerKind::error, model->error}},
            .lead = progressBar(progress, text("本次进度", "Session progress"), Theme::accent),
            .width = Theme::Size::Sheet::widest,
            .height = Theme::Size::Sheet::tallHeight,
        },
        when(finished, completion(model), studyArea(model)).fill());
}

View dailyStudySheet(Workspace &app, DailyStudySetup setup)
{
    return withModel(dailyStudyPage, app, setup);
}
