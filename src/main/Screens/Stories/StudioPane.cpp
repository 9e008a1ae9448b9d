/*
 * Builds the author's studio page: earnings, the author's stories with their moderation results,
 * transfers, sales and blocked authors. Each story becomes a card whose status decides which
 * second button it gets beside Edit. Retiring, withdrawing and discarding only put the story into
 * a pending property of the model, whereas editing and unblocking call the model directly. The
 * sections hold plain pointers to the model or to its earnings, so the model must outlive the
 * page.
 */
#include "Core/TextRules.h"
#include "Design/Kit.h"
#include "Design/StatusLabels.h"
#include "Localisation/DesktopL10n.h"
#include "Screens/Stories/Earnings/EarningsSections.h"
#include "Screens/Stories/StoriesModel.h"
#include "Screens/Stories/StoriesPanes.h"

using namespace ui;

namespace {

// Returns the phrase unresolved, unlike the reader's `metaLine()`, so the label that receives it
// does the resolving.
Phrase subtitle(const InterviewStory &story)
{
    return dotSeparated({story.company, story.role, text("%1 题", "%1 Qs").arg(story.questionCount)});
}

// Any state other than the three named ones, including one this code does not know, gets the
// clock.
QString moderationSymbol(const QString &state)
{
    if (state == u"approved")
        return u"checkmark.seal"_s;
    if (state == u"changes")
        return u"pencil.circle"_s;
    if (state == u"held")
        return u"pause.circle"_s;
    return u"clock"_s;
}

/// Empty where the moderation names no round.
Phrase moderationPlace(const StoryModeration &moderation)
{
    // `roundNumber` is optional and is dereferenced below, so this return has to come first. A
    // question number without a round is therefore not shown.
    if (!moderation.roundNumber)
        return {};
    // Round 2 with question 3 gives "Round 2" and "Q3"; without a question number the second part
    // is an empty string.
    const QString question =
        moderation.questionNumber ? u"Q"_s + QString::number(*moderation.questionNumber) : QString();
    return dotSeparated({roundTitle(*moderation.roundNumber), question});
}

// State and reason are codes that are looked up under the "stories.ai." prefix: state "held" uses
// the key "stories.ai.held". Each lookup is also handed a second text, the status label for the
// state and the raw code for the reason.
View moderationBanner(const StoryModeration &moderation)
{
    const Phrase state = DesktopL10n::text(u"stories.ai."_s + moderation.state, localizedStatusLabel(moderation.state));
    const Phrase place = moderationPlace(moderation);
    const QString reason = moderation.reason.value_or(QString());
    // Only "approved" is coloured as a success; every other state, even one still waiting, uses
    // the warning colour. The place is left out together with its leading dot when no round is
    // named.
    const View stateLine = row({
        iconLabel(moderationSymbol(moderation.state), state)
            .font(Theme::Type::small, Weight::Semibold)
            .color(moderation.state == u"approved" ? Theme::success : Theme::warning),
        !moderation.roundNumber
            ? View()
            : label([=] { return u"· "_s + place(); }).font(Theme::Type::footnote, Weight::Medium).color(Theme::muted),
    });
    const View banner = column({
        stateLine.spacing(Theme::Space::snug),
        reason.isEmpty()
            ? View()
            : label(DesktopL10n::text(u"stories.ai."_s + reason, reason)).font(Theme::Type::small).color(Theme::muted),
    });
    return banner.spacing(Theme::Space::tight)
        .padding(Theme::Space::control)
        .fillWidth()
        .background(Theme::subtle, Theme::Radius::control);
}

// Shows the note exactly as it came, with no lookup, unlike the reason in the moderation banner.
// The caller leaves out empty notes.
View reviewNote(const QString &note)
{
    const View line =
        row({icon("info.circle", Theme::Type::small).color(Theme::muted).padding(0, Theme::Space::hairline, 0, 0),
                label(note).font(Theme::Type::small).color(Theme::ink)})
            .spacing(Theme::Space::snug)
            .align(Align::Top);
    return line.padding(Theme::Space::control).fillWidth().background(Theme::subtle, Theme::Radius::control);
}

// Picks the one button that takes a story back, by its status: "published" offers Retire, "review"
// offers Withdraw, "draft" and "changes" offer Discard. Withdraw and Discard set the same pending
// property, so they differ here only in their title. Any other status, or none at all, gives an
// empty view.
View secondAction(StoriesModel *model, const InterviewStory &story)
{
    const QString status = story.status.value_or(QString());
    if (status == u"published")
        return subtleDangerButton(text("下架", "Retire")).onClick([=] { model->storyPendingRetire = story; });
    if (status == u"review")
        return subtleDangerButton(text("撤回审核", "Withdraw")).onClick([=] { model->storyPendingWithdraw = story; });
    if (status == u"draft" || status == u"changes")
        return subtleDangerButton(text("丢弃草稿", "Discard")).onClick([=] { model->storyPendingWithdraw = story; });
    return {};
}

// The click handlers capture the story by copy, so they stay valid after the reference passed in
// is gone, and they act on the story as it was when the row was built.
View storyRow(StoriesModel *model, const InterviewStory &story)
{
    const QString status = story.status.value_or(u"draft"_s);
    const View titleLine = row({
        label(story.title.isEmpty() ? Text(text("未命名面经", "Untitled")) : Text(story.title))
            .font(Theme::Type::headline, Weight::Semibold)
            .lineLimit(2),
        statusPill(status, status),
    });
    const View header = row({
        column({titleLine.spacing(Theme::Space::small),
                   label(subtitle(story)).font(Theme::Type::small).color(Theme::muted)})
            .spacing(Theme::Space::tight),
        spacer(Theme::Space::small),
        secondaryButton(text("编辑", "Edit")).onClick([=] { model->editStory(story); }),
        secondAction(model, story),
    });
    // A missing note and an empty one are treated alike: neither adds a box to the card.
    const QString note = story.reviewNote.value_or(QString());
    const View card = column({
        header.spacing(Theme::Space::medium),
        story.moderation ? moderationBanner(*story.moderation) : View(),
        note.isEmpty() ? View() : reviewNote(note),
    });
    return card.spacing(Theme::Space::control).padding(Theme::Space::card).fillWidth().desktopCard(Theme::Radius::card);
}

View storiesSection(StoriesModel *model)
{
    // Read as a function, so the section moves between the empty state and the rows as drafts come
    // and go. The heading stays in both cases.
    const Flag none = [=] { return model->drafts.isEmpty(); };
    // The list's error is passed in as well, so the empty state has it at hand when the list is
    // empty because of a failure.
    const View empty = emptyState({
        .icon = u"doc.badge.plus"_s,
        .title = text("尚未发布面经", "No Drafts Yet"),
        .subtitle = text("将真实面试经历整理投稿，通过 DeepSeek 4.1 Flash 自动审核即可上架分成。",
            "Share your real interview experiences and earn creator revenue."),
        .failure = model->drafts.error,
    });
    const View rows = column({forEach(model->drafts.items(), [=](const InterviewStory &story) {
        return storyRow(model, story);
    })}).spacing(Theme::Space::medium);
    return column({
                      label(text("我的面经草稿与投稿", "My Drafts & Published Stories"))
                          .font(Theme::Type::title3, Weight::Semibold),
                      when(none, empty, rows),
                  })
        .spacing(Theme::Space::medium);
}

// The heading belongs to the conditional part, so the whole section disappears once the last
// author is unblocked and the list is empty.
View blockedSection(StoriesModel *model)
{
    const auto blockRow = [=](const StoryBlock &block) {
        return row({
                       iconLabel("person.slash", block.author).font(Theme::Type::body, Weight::Medium),
                       spacer(Theme::Space::small),
                       secondaryButton(text("解除屏蔽", "Unblock")).onClick([=] { model->unblock(block); }),
                   })
            .padding(Theme::Space::medium)
            .desktopCard(Theme::Radius::medium);
    };
    const View section =
        column({
                   label(text("已屏蔽作者", "Blocked Authors")).font(Theme::Type::title3, Weight::Semibold),
                   forEach(model->blockedAuthors.items(), blockRow),
               })
            .spacing(Theme::Space::control);
    return when([=] { return !model->blockedAuthors.isEmpty(); }, section);
}

} // namespace

// The summary, the transfers and the sales all get the same earnings object, so they draw on one
// state. The column is capped in width and centred inside the scroll area.
View studioPane(StoriesModel *model)
{
    const View content = column({
                                    earningsSummary(&model->creatorEarnings),
                                    storiesSection(model),
                                    transferHistory(&model->creatorEarnings),
                                    salesLedger(&model->creatorEarnings),
                                    blockedSection(model),
                                })
                             .spacing(Theme::Space::section)
                             .padding(Theme::Space::page)
                             .maxWidth(Theme::Size::studioColumn)
                             .fillWidth(Align::Center);
    return scroll(content).fill();
}
