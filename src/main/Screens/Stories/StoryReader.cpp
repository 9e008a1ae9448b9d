/*
 * Builds the reading pane for the selected interview story: a header card with its buttons, the
 * preview text, then the rounds and the closing reflection. The header and the preview read the
 * selected story through small functions, so they follow the model as it changes, while the body
 * is built from the loaded content and keyed by its revision. Clicks go back to the model, either
 * as a call or as a property that is set. The views hold a plain pointer to the model, which must
 * outlive them.
 */
#include "Core/Observation.h"
#include "Core/TextRules.h"
#include "Design/Kit.h"
#include "Design/StatusLabels.h"
#include "Screens/Stories/StoriesModel.h"
#include "Screens/Stories/StoriesPanes.h"

using namespace ui;

namespace {

constexpr int readingWidth = Theme::Size::readingColumn;

// Returns a copy of the selected story, read afresh on each call. With nothing selected it gives a
// default story, so callers need no check of their own before reading a field.
InterviewStory shown(StoriesModel *model)
{
    return model->selectedStory.value().value_or(InterviewStory());
}

bool isOwner(const InterviewStory &story)
{
    return story.access == u"owner"_s;
}

// The closing `()` resolves the phrase to a plain string at once. The header calls this inside a
// function, so the line is worked out again when the story changes.
QString metaLine(const InterviewStory &story)
{
    return dotSeparated({story.company, story.role, story.location, story.month})();
}

// The four values fill the placeholders in order. An author "Lin" with 5 questions and 40 minutes
// reads "By Lin", the outcome's label, "5 Qs" and "~40 min".
QString byline(const InterviewStory &story)
{
    return text("作者：%1 · 结果：%2 · %3 题 · 约 %4 分钟", "By %1 · %2 · %3 Qs · ~%4 min")
        .arg(story.author, localizedStatusLabel(story.outcome), QString::number(story.questionCount),
            QString::number(story.minutes))();
}

// Neither entry reports or blocks by itself: each puts a copy of the story, taken at the click,
// into a model property.
View moreMenu(StoriesModel *model)
{
    const auto items = [=] {
        return QList<MenuItem>{
            {.title = text("举报面经", "Report"),
                .action = [=] { model->reportingStory = shown(model); },
                .icon = u"flag"_s},
            {.title = text("屏蔽作者", "Block Author"),
                .action = [=] { model->storyPendingBlock = shown(model); },
                .icon = u"person.slash"_s,
                .destructive = true},
        };
    };
    return quietIconButton("ellipsis", text("更多操作", "More")).menu(items).fixedWidth();
}

// Star `value` is filled when the reader's rating is at least that high: a rating of 3 fills stars
// 1 to 3 and leaves 4 and 5 hollow. No rating counts as 0, so none is filled.
View ratingPopover(StoriesModel *model)
{
    Views stars;
    // Each handler captures `value` by copy, so a star keeps its own number after the loop has
    // moved on.
    for (int value = 1; value <= 5; ++value) {
        const Flag filled = [=] { return shown(model).myRating.value_or(0) >= value; };
        stars.push_back(icon(either(filled, u"star.fill"_s, u"star"_s), Theme::Type::title3)
                .color(either(filled, Theme::brandAzure, Theme::muted))
                .frame(Theme::Size::ratingStar, Theme::Size::ratingStar)
                .onClick([=] { model->rate(shown(model), value); })
                .accessibleName(QString::number(value)));
    }
    return row(stars).spacing(Theme::Space::snug).padding(Theme::Space::control);
}

// The flags and titles are functions of the selected story rather than values, so one set of
// buttons serves whichever story is shown. Rating is left out for the story's owner.
View actionBar(StoriesModel *model)
{
    const Flag liked = [=] { return shown(model).liked.value_or(false); };
    const Flag saved = [=] { return shown(model).saved.value_or(false); };
    const Flag rated = [=] { return shown(model).myRating.has_value(); };
    const Flag owner = [=] { return isOwner(shown(model)); };
    const Text likes = [=] { return text("赞 (%1)", "Like (%1)").arg(shown(model).likes.value_or(0))(); };
    const View like = actionButton(either(liked, ButtonVariant::Brand, ButtonVariant::Secondary),
        iconLabel(either(liked, u"hand.thumbsup.fill"_s, u"hand.thumbsup"_s), likes))
                          .onClick([=] { model->toggleLike(shown(model)); });
    const View save = secondaryButton(
        either(saved, text("已收藏", "Saved"), text("收藏", "Save")), either(saved, u"bookmark.fill"_s, u"bookmark"_s))
                          .onClick([=] { model->toggleSave(shown(model)); });
    // A reader's rating of 4 turns the button's title into "4 ★"; without one it invites them to
    // rate.
    const Text rateTitle = [=] {
        const std::optional<qint64> mine = shown(model).myRating;
        return mine ? QString::number(*mine) + u" ★"_s : text("评分", "Rate")();
    };
    // The click flips the same property that the popover is bound to, so a second click closes it.
    const View rate = secondaryButton(rateTitle, either(rated, u"star.fill"_s, u"star"_s))
                          .onClick([=] { model->showRatePopover = !model->showRatePopover.value(); })
                          .popover(model->showRatePopover, ratingPopover(model), Placement::Above);
    const View web = secondaryButton(text("网页查看", "Open Web")).onClick([=] { model->openWeb(shown(model)); });
    // Beside a narrow reader the buttons go on to a second line rather than out of sight.
    return flow({like, save, when(isNot(owner), rate), web}, Theme::Space::small, Theme::Space::small);
}

// The menu with Report and Block Author is hidden from the story's owner, just as the rating is in
// the action bar. The line with company and role disappears when it comes out empty.
View headerCard(StoriesModel *model)
{
    const Flag owner = [=] { return isOwner(shown(model)); };
    const Text meta = [=] { return metaLine(shown(model)); };
    const View titles = column({
        label([=] { return shown(model).title; }).font(Theme::Type::title2, Weight::Semibold).color(Theme::ink),
        label(meta).font(Theme::Type::body, Weight::Medium).color(Theme::ink.opacity(0.8)).visible(notEmpty(meta)),
        label([=] { return byline(shown(model)); }).font(Theme::Type::small).color(Theme::muted),
    });
    const View close =
        quietIconButton("xmark", text("关闭详情", "Close Detail")).onClick([=] { model->closeReader(); });
    const View top = row(
        {titles.spacing(Theme::Space::tight), spacer(Theme::Space::small), when(isNot(owner), moreMenu(model)), close})
                         .spacing(Theme::Space::small)
                         .align(Align::Top);
    const View card =
        column({top, actionBar(model)}).spacing(Theme::Space::control).padding(Theme::Space::section).fillWidth();
    return card.desktopCard(Theme::Radius::large);
}

View overviewCard(StoriesModel *model)
{
    const Text preview = [=] { return shown(model).preview; };
    const View card = column({
        label(text("导览摘要", "Overview")).font(Theme::Type::body, Weight::Semibold).color(Theme::muted),
        label(preview).font(Theme::Type::headline).color(Theme::ink).selectable(),
    });
    return when(notEmpty(preview),
        card.spacing(Theme::Space::snug).padding(Theme::Space::pane).fillWidth().desktopCard(Theme::Radius::card));
}

// `number` is already counted from 1. The prompt is inserted last, so a "%1" within its own text
// is not taken for a placeholder. Notes are Markdown, and a question without them adds only an
// empty view.
View questionBlock(qsizetype number, const StoryQuestion &question)
{
    const View block = column({
        label(u"%1. %2"_s.arg(number).arg(question.prompt)).font(Theme::Type::headline, Weight::Semibold).selectable(),
        question.notes.isEmpty() ? View() : markdown(question.notes, Theme::Type::body),
    });
    return block.spacing(Theme::Space::snug)
        .padding(Theme::Space::medium)
        .fillWidth()
        .background(Theme::subtle, Theme::Radius::medium);
}

// A round without a label is named by its position, so the second one becomes "Round 2". Questions
// are numbered from 1 again in each round.
View roundCard(qsizetype number, const StoryRound &round)
{
    Views blocks{label(round.label.isEmpty() ? Text(roundTitle(number)) : Text(round.label))
            .font(Theme::Type::headline, Weight::Semibold)
            .color(Theme::ink)};
    for (qsizetype index = 0; index < round.questions.size(); ++index)
        blocks.push_back(questionBlock(index + 1, round.questions[index]));
    return column(blocks)
        .spacing(Theme::Space::control)
        .padding(Theme::Space::pane)
        .fillWidth()
        .desktopCard(Theme::Radius::card);
}

/// The rounds and the reflection, built once per loaded revision: feedback on the story leaves them alone.
View storyBody(const InterviewStory &content)
{
    // Takes the content by value rather than the model, so nothing here follows later changes;
    // `body()` calls it again for a new key. Missing rounds count as an empty list, and a missing
    // reflection is treated like an empty one.
    Views cards;
    const QList<StoryRound> rounds = content.rounds.value_or(QList<StoryRound>());
    for (qsizetype index = 0; index < rounds.size(); ++index)
        cards.push_back(roundCard(index + 1, rounds[index]));
    if (const QString reflection = content.reflection.value_or(QString()); !reflection.isEmpty()) {
        const View card = column({
            label(text("整体复盘与建议", "Reflection")).font(Theme::Type::headline, Weight::Semibold).color(Theme::ink),
            markdown(reflection, Theme::Type::headline),
        });
        cards.push_back(
            card.spacing(Theme::Space::small).padding(Theme::Space::pane).fillWidth().desktopCard(Theme::Radius::card));
    }
    return column(cards).spacing(Theme::Space::pane);
}

View loadingRow()
{
    return row({spinner(),
                   label(text("正在加载面经全文…", "Loading full story…")).font(Theme::Type::body).color(Theme::muted)})
        .spacing(Theme::Space::control)
        .padding(Theme::Space::page)
        .fillWidth(Align::Center);
}

// Retry opens the selected story again through the same model call, with the story as it is at the
// click.
View failedBody(StoriesModel *model)
{
    return emptyState({
        .icon = u"doc.text"_s,
        .title = text("未能加载面经全文", "Could Not Load Story"),
        .subtitle = text("请点击重试重新获取全文内容。", "Retry to load the full story content."),
        .actionTitle = text("重试", "Retry"),
        .action = [=] { model->openStory(shown(model)); },
    });
}

View body(StoriesModel *model)
{
    // Keyed by the revision, so that a like or a rating does not rebuild the rounds.
    const std::function<QString()> revision = [=] {
        // Content "s1" at revision "r2" gives the key "s1/r2". The slash keeps the key from being
        // empty whenever there is content, so an empty key can stand for "nothing loaded".
        const std::optional<InterviewStory> content = model->shownContent();
        return content ? content->id + u'/' + content->revisionId : QString();
    };
    return switchOn(revision, [=](const QString &key) -> View {
        // A key that is not empty was made from existing content, which is why the optional is
        // dereferenced without another check.
        if (!key.isEmpty())
            return storyBody(*model->shownContent());
        // Loading and failure share the empty key, so moving between them does not switch views by
        // key; the loading flag makes that choice.
        return when(model->loadingStoryContent, loadingRow(), failedBody(model));
    });
}

} // namespace

// Kept outside the unnamed namespace because the studio's moderation banner names rounds with it
// too.
Phrase roundTitle(qsizetype number)
{
    return text("第 %1 轮", "Round %1").arg(number);
}

View storyReaderPane(StoriesModel *model)
{
    // The column is capped at the reading width and centred, so lines stay readable in a wide
    // window.
    const View content = column({headerCard(model), overviewCard(model), body(model)})
                             .spacing(Theme::Space::pane)
                             .padding(Theme::Space::wide)
                             .maxWidth(readingWidth)
                             .fillWidth(Align::Center);
    return scroll(content).fill();
}
