/*
 * Builds the controls over the card list: the search field, the mastery and recording chips, the
 * study mode toggle, and the scrolling bar of collections. They share the state in model->list:
 * each chip lights up by reading it and changes it on a click, so no chip needs to know of the
 * others. Whether an item is selected decides the layout, since the list then has only a narrow
 * column. filterBar and collectionChipBar are placed one above the other by the list's header, and
 * their insets are matched to that.
 */
#include "Design/Kit.h"
#include "Screens/QuestionCards/QuestionCardsPanes.h"

using namespace ui;

namespace {

/// A capsule that narrows the list.
View chip(View content, Flag selected, Color selectedFill, Color fill)
{
    // This gives the look alone; the caller adds the click.
    return content.font(Theme::Type::footnote, either(selected, Weight::Semibold, Weight::Medium))
        .color(either(selected, Theme::accentInk, Theme::muted))
        .lineLimit(1)
        .fixedWidth()
        .padding(Theme::Space::control, Theme::Space::tight)
        .background(either(selected, selectedFill, fill), capsule)
        .selected(selected);
}

View masteryChip(QuestionCardsModel *model, MasteryFilter filter)
{
    const Text title = [=] {
        // The learning count is found by subtraction, so masteredCount has to count within
        // searchedItems: 20 items with 8 mastered show 20, 12 and 8. The numbers do not depend on
        // which chip is chosen.
        const qsizetype all = model->list.searchedItems.value().size(), mastered = model->list.masteredCount.value();
        const qsizetype count = filter == MasteryFilter::all ? all
            : filter == MasteryFilter::learning              ? all - mastered
                                                             : mastered;
        return masteryFilterTitle(filter) + u' ' + QString::number(count);
    };
    const Flag selected = [=] { return model->list.masteryFilter.value() == filter; };
    return chip(label(title), selected, Theme::accentSoft, Theme::subtle.opacity(0.65)).onClick([=] {
        model->list.masteryFilter = filter;
    });
}

View recordingChip(QuestionCardsModel *model)
{
    // No recording and an empty recording ID both mean that no filter is set, and the chip is
    // hidden.
    const Flag shown = [=] { return !model->list.filterRecordingID.value().value_or(QString()).isEmpty(); };
    const View content = row({
                                 icon("waveform", Theme::Type::tiny),
                                 label([=] { return model->list.recordingFilterTitle(); }).lineLimit(1),
                                 icon("xmark", Theme::Type::chipCross).weight(Weight::Bold),
                             })
                             .spacing(Theme::Space::tight);
    // The whole capsule clears the filter; the cross is only an icon and has no click of its own.
    const View button = content.font(Theme::Type::footnote, Weight::Semibold)
                            .color(Theme::accentInk)
                            .padding(Theme::Space::control, Theme::Space::tight)
                            .background(Theme::accentSoft, capsule)
                            .help(text("清除录音筛选", "Clear the recording filter"))
                            .onClick([=] { model->list.clearRecordingFilter(); });
    return when(shown, button);
}

View collectionChip(View content, Flag selected, Action choose)
{
    return content.font(Theme::Type::footnote, either(selected, Weight::Semibold, Weight::Medium))
        .color(either(selected, Theme::ink, Theme::muted))
        .padding(Theme::Space::control, Theme::Space::snug)
        .background(either(selected, Theme::surface, Theme::clear), capsule)
        .border(either(selected, Theme::borderStrong, Theme::border.opacity(0.8)))
        .selected(selected)
        .onClick(std::move(choose));
}

} // namespace

// Both the icon and the wording follow list.studyMode, the flag that also replaces the answer
// previews in the list. filterBar builds this toggle for two places, and both copies stay in step
// because neither keeps a state.
View studyModeToggle(QuestionCardsModel *model)
{
    const Flag on = model->list.studyMode;
    const View content = row({
                                 icon(either(on, u"eye.slash.fill"_s, u"eye.slash"_s)),
                                 label(either(on, text("自测中", "Study Mode"), text("自测遮挡", "Study Mode"))),
                             })
                             .spacing(Theme::Space::tight);
    return content.font(Theme::Type::footnote, either(on, Weight::Semibold, Weight::Medium))
        .color(either(on, Theme::accentInk, Theme::muted))
        .lineLimit(1)
        .fixedWidth()
        .padding(Theme::Space::control, Theme::Space::tight)
        .background(either(on, Theme::accentSoft, Theme::surface), capsule)
        .border(either(on, Theme::clear, Theme::border))
        .selected(on)
        .help(text(
            "开启后默认隐藏答案，翻转自测记忆效果", "Hide answers until revealed for flashcard-style self-testing"))
        .onClick([=] { model->list.toggleStudyMode(); });
}

View filterBar(QuestionCardsModel *model)
{
    const Flag chosen = [=] { return model->list.hasSelection(); };
    const View search =
        searchField(model->list.search, text("搜索问答卡、题目或答案…", "Search Q&A cards, topics, or answers…"), [=] {
            model->list.loadQuestionCards();
        }).font(Theme::Type::body);
    // With nothing selected, the toggle stands at the end of the search row. With a selection the
    // search field takes the full width, and the toggle comes from withToggle below instead, so
    // one toggle shows at a time.
    const View firstRow = when(chosen, search.fillWidth(),
        row({search.maxWidth(Theme::Size::wideSearch), spacer(Theme::Space::small), studyModeToggle(model)}));
    const Views chips{
        masteryChip(model, MasteryFilter::all),
        masteryChip(model, MasteryFilter::learning),
        masteryChip(model, MasteryFilter::mastered),
        recordingChip(model),
    };
    Views withToggle = chips;
    withToggle.push_back(studyModeToggle(model));
    // Beside a detail pane the column is narrow: the toggle joins the chips, and wraps under them if need be.
    const View secondRow = when(chosen,
        flow(withToggle, Theme::Space::snug, Theme::Space::snug).width(Theme::Size::questionFilters, Align::Leading),
        row(chips).spacing(Theme::Space::snug));
    // The bottom inset depends on whether the collection bar follows. That bar has a top inset of
    // 0, so the gap between the two is set here.
    const auto insets = [=] {
        const int side = model->list.hasSelection() ? Theme::Space::medium : Theme::Space::page;
        return QMargins(side, Theme::Space::tight, side,
            model->list.namedCollections.value().isEmpty() ? Theme::Space::small : Theme::Space::snug);
    };
    return column({firstRow, secondRow}).spacing(Theme::Space::small).padding(insets);
}

View collectionChipBar(QuestionCardsModel *model)
{
    // Each chip's functions keep their own copy of the pack, as they run long after this call has
    // returned.
    const auto packChip = [=](const QuestionPack &pack) {
        // An empty selectedPackID equals no pack's ID, so while "All Cards" is lit no collection
        // is. Choosing a pack reverses this without any chip being switched off by hand.
        const Flag selected = [=] { return model->list.selectedPackID.value() == pack.id; };
        const View content =
            row({
                    label(pack.title).lineLimit(1),
                    label(QString::number(pack.questionCount)).font(Theme::Type::tiny).color(Theme::muted),
                })
                .spacing(Theme::Space::tight);
        return collectionChip(content, selected, [=] { model->list.selectCollection(pack); });
    };
    const Flag allCards = [=] { return !model->list.selectedPackID.value(); };
    const View chips = row({
                               collectionChip(iconLabel("square.grid.2x2", text("全部问答", "All Cards")), allCards,
                                   [=] { model->list.showAllCards(); }),
                               forEach(model->list.namedCollections, packChip),
                           })
                           .spacing(Theme::Space::snug);
    const auto insets = [=] {
        const int side = model->list.hasSelection() ? Theme::Space::medium : Theme::Space::section;
        return QMargins(side, 0, side, Theme::Space::control);
    };
    return horizontalScroll(chips.padding(insets));
}
