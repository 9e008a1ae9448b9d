#include "Design/Kit.h"
#include "Screens/QuestionCards/QuestionCardsPanes.h"
#include "Screens/Shared/LoadMoreFooter.h"

using namespace ui;

namespace {

constexpr int listWidth = Theme::Size::column;

struct RowLook {
    QString title;
    QString preview;
    QString category;
    std::optional<qint64> masteryLevel;

    bool operator==(const RowLook &) const = default;
};

RowLook lookOf(const StudyItem &item)
{
    RowLook look{.preview = answerPreview(item)};
    if (const auto *card = item.as<QuestionCard>()) {
        look.title = card->question;
        look.category =
            card->sourceTitle && !card->sourceTitle->isEmpty() ? *card->sourceTitle : text("问答卡", "Q&A Card")();
    } else if (const auto *card = item.as<FlashCard>()) {
        look.title = card->question;
        look.category = card->jobCompany && !card->jobCompany->isEmpty() ? *card->jobCompany
                                                                         : localizedCardCategory(card->category);
        look.masteryLevel = card->masteryLevel;
    } else if (const auto *pack = item.as<PackQuestion>()) {
        look.title = pack->question.title;
        look.category = !pack->packTitle.isEmpty() ? pack->packTitle : localizedCardCategory(pack->question.category);
    } else {
        const auto &answer = item.answer();
        look.title = answer.question;
        look.category = localizedCardCategory(answer.category);
    }
    return look;
}

/// A row stays where it is and follows the item now at its place, so that a search changes texts, not widgets. While
/// the list has the whole width (`browse`), a card shows the start of its answer too.
View cardRow(QuestionCardsModel *model, Live<StudyItem> item, Flag browse)
{
    // Derived once for each item that the row shows, not once for each of its texts; worded when read, so that the
    // row follows the language.
    const auto derived = std::make_shared<QProperty<RowLook>>();
    derived->setBinding([item] { return lookOf(item()); });
    const auto look = [derived] { return derived->value(); };
    const Flag selected = [=] { return model->list.selectedItemID.value() == item().id; };
    const Text preview = [=] {
        return model->list.studyMode.value() ? text("点击翻转查看答案", "Click to reveal answer")() : look().preview;
    };
    const Flag hasPreview = [=] { return browse() && !look().preview.isEmpty(); };
    const Flag hasLevel = [=] { return look().masteryLevel.has_value(); };
    const Number level = [=] {
        return std::clamp<double>(static_cast<double>(look().masteryLevel.value_or(0)), 0, 5) / 5;
    };
    const View meta = row({
                              label([=] { return look().category; }).lineLimit(1),
                              spacer(Theme::Space::tight),
                              wordedPill([=] { return badgeText(item()); }, [=] { return pillStatus(item()); }),
                          })
                          .spacing(Theme::Space::snug)
                          .font(Theme::Type::caption)
                          .color(Theme::muted);
    const View content = column({
        label([=] { return look().title; })
            .font(either(browse, Theme::Type::headline, Theme::Type::body), Weight::Semibold)
            .color(Theme::ink)
            .lineLimit(2),
        when(hasPreview, label(preview).font(Theme::Type::small).color(Theme::muted).lineLimit(2)),
        meta,
        when(hasLevel, progressBar(level, text("掌握程度", "Mastery"), Theme::ink)),
    });
    return selectableCard(content.spacing(Theme::Space::snug).padding(Theme::Space::card).fillWidth().fillHeight(),
        selected, [=] { model->list.selectItem(item()); });
}

View emptyCards(QuestionCardsModel *model)
{
    const Flag plain = [=] { return model->list.search.value().isEmpty() && !model->list.selectedPackID.value(); };
    const View noCards = emptyState({
        .icon = u"bookmark"_s,
        .title = text("暂无问答卡", "No Q&A Cards"),
        .subtitle = text("手动沉淀高频面试题、用 AI 批量生成专题问答，或在「录音」中自动提取。",
            "Add tough interview questions, generate a topic set with AI, or extract them from Recordings."),
        .actionTitle = text("新建问答卡", "New Q&A Card"),
        .action = [=] { model->actions.openNewCardSheet(); },
        .failure = model->list.questionCardPages.error,
    });
    const View noMatches = emptyState({
        .icon = u"bookmark"_s,
        .title = text("没有匹配的问答卡", "No Matching Cards"),
        .subtitle = text("尝试更换关键词或清除筛选条件。", "Try another keyword or clear your filters."),
        .failure = model->list.questionCardPages.error,
    });
    return when(plain, noCards, noMatches);
}

View loadMoreButton(QuestionCardsModel *model)
{
    return loadMoreFooter(model->list.questionCardPages,
        {
            .shown = [=] { return !model->list.selectedPackID.value(); },
            .more = [=] { model->list.loadMoreQuestionCards(); },
        });
}

/// Over the cards, in their column: the daily study, the search and filters, the collections.
View listHeader(QuestionCardsModel *model)
{
    const Flag hasBanner = [=] {
        return model->due.stats.value().totalCount > 0 || !model->due.cards.value().isEmpty();
    };
    const Flag hasCollections = [=] { return !model->list.namedCollections.value().isEmpty(); };
    return column({
        when(hasBanner, dailyStudyBanner(model)),
        filterBar(model),
        when(hasCollections, collectionChipBar(model)),
    });
}

View detailPane(QuestionCardsModel *model, const StudyItem &item)
{
    if (const auto *card = item.as<QuestionCard>())
        return questionCardPane(model, *card);
    if (const auto *card = item.as<FlashCard>())
        return flashCardPane(model, *card);
    if (const auto *question = item.as<PackQuestion>())
        return packQuestionPane(model, *question);
    return savedAnswerPane(model, item.answer());
}

} // namespace

View cardWorkspace(QuestionCardsModel *model)
{
    // The pane is built again only when another item is chosen, so that a reload keeps the editor's text, cursor and
    // focus; the list only when it changes between the grid and the column.
    const auto chosenID = [=] { return model->list.current.value() ? model->list.current.value()->id : QString(); };
    const Flag hasChoice = [=] { return model->list.current.value().has_value(); };
    const View pane = switchOn(chosenID, [=](const QString &id) -> View {
        if (id.isEmpty() || !model->list.current.value())
            return View();
        return scroll(detailPane(model, *model->list.current.value())).fill();
    });
    // The page loads its other lists with the cards; once the cards have failed, their banner says why and no spinner
    // waits for the rest.
    const Flag firstLoad = [=] {
        return model->loading.value() && model->list.baseItems.value().isEmpty()
            && model->list.questionCardPages.error.value().isEmpty();
    };
    const Flag empty = [=] { return model->list.visibleItems.value().isEmpty(); };
    const Flag browse = isNot(hasChoice);
    return listDetail(model->list.visibleItems, [=](Live<StudyItem> item) { return cardRow(model, item, browse); },
        hasChoice, pane,
        {
            .columnWidth = listWidth,
            .grid = Grids::standard,
            .list = {.spacing = Theme::Space::medium,
                .padding = {Theme::Space::section, Theme::Space::large, Theme::Space::section, Theme::Space::large},
                .footer = loadMoreButton(model)},
            .columnBackground = Theme::listPane,
            .header = listHeader(model),
            .insetsHeader = false,
            .placeholder = when(firstLoad, spinner().fill(), emptyCards(model).fill()),
            .showsPlaceholder = [=] { return firstLoad() || empty(); },
        })
        .fill();
}
