/*
 * Draws the card with the day's study figures, a progress bar and the button that starts the
 * study. Everything is derived from the model's due.stats and due.cards through functions that are
 * read again when those change, so nothing is stored here. The button only sets due.showSheet; it
 * neither loads cards nor opens a session itself.
 */
#include "Design/Kit.h"
#include "Screens/QuestionCards/QuestionCardsPanes.h"

using namespace ui;

namespace {

/// Words that wrap only at their " · " separators, each part kept whole, so that a narrow column never parts a number
/// from its word or breaks a name in two.
View wrappingAtSeparators(Text words)
{
    // The pieces are made anew for each new wording, since their number depends on the text.
    return switchOn(words, [](const QString &shown) {
        const QStringList parts = shown.split(u" · "_s);
        Views pieces;
        // The dot stays with the part before it, so no line begins with one: "A · B · C" becomes
        // "A ·", "B ·" and "C". Text without a separator stays one piece.
        for (qsizetype index = 0; index < parts.size(); ++index)
            pieces.push_back(label(index + 1 < parts.size() ? parts[index] + u" ·"_s : parts[index]).lineLimit(1));
        return flow(std::move(pieces), Theme::Space::tight, Theme::Space::hairline);
    });
}

} // namespace

View dailyStudyBanner(QuestionCardsModel *model)
{
    const auto stats = [=] { return model->due.stats.value(); };
    const Text summary = [=] {
        const CardStudyStats figures = stats();
        return text("待复习 %1 题 · 今日已背 %2 题 · 已掌握 %3/%4", "%1 due · %2 reviewed today · %3/%4 mastered")
            .arg(figures.dueCount, figures.reviewedToday, figures.masteredCount, figures.totalCount)();
    };
    // Share of today's work that is done: 6 reviewed and 4 due give 6 / 10 = 0.6. With nothing
    // reviewed and nothing due, the floor of 1 avoids a division by zero and the bar stays at 0.
    const Number progress = [=] {
        const CardStudyStats figures = stats();
        return static_cast<double>(figures.reviewedToday)
            / static_cast<double>(std::max<qint64>(1, figures.reviewedToday + figures.dueCount));
    };
    const Flag caughtUp = [=] { return stats().dueCount < 1; };
    const Text startTitle = [=] {
        return caughtUp() ? text("已完成 ✓", "All Caught Up")()
                          : text("开始背诵 (%1)", "Study (%1)").arg(stats().dueCount)();
    };
    // Title, icon and variant follow dueCount, while the button is enabled by the list of cards.
    // DueCards asks for that list with a limit, so its length need not equal the number in the
    // title.
    const View start = actionButton(either(caughtUp, ButtonVariant::Secondary, ButtonVariant::Brand), startTitle,
        either(caughtUp, u"checkmark.circle.fill"_s, u"play.fill"_s))
                           .disabled([=] { return model->due.cards.value().isEmpty(); })
                           .onClick([=] { model->due.showSheet = true; });
    const View title = row({
                               icon("brain.head.profile", Theme::Type::body),
                               wrappingAtSeparators(text("今日背诵 · SM-2 间隔复习", "Daily SRS Study")),
                           })
                           .spacing(Theme::Space::snug)
                           .font(Theme::Type::body, Weight::Semibold)
                           .color(Theme::ink);
    const View heading =
        row({
                column({title, wrappingAtSeparators(summary).font(Theme::Type::footnote).color(Theme::muted)})
                    .spacing(Theme::Space::nudge),
                spacer(Theme::Space::snug),
                start,
            })
            .spacing(Theme::Space::control);
    // Passed as a function, so the side margins change as soon as an item is chosen or closed.
    const auto margins = [=] {
        const int side = model->list.hasSelection() ? Theme::Space::medium : Theme::Space::page;
        return QMargins(side, Theme::Space::small, side, Theme::Space::tight);
    };
    return column({heading, progressBar(progress, text("今日进度", "Today's progress"), Theme::accent)})
        .spacing(Theme::Space::small)
        .padding(Theme::Space::medium)
        .fillWidth()
        .background(Theme::surface, Theme::Radius::card)
        .border(Theme::border)
        .padding(margins);
}
