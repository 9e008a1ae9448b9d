/*
 * Keeps the study list as a chain of derived properties. A change to the loaded lists, the pack or
 * the recording filter rebuilds the base items; the search then narrows those, and the mastery
 * filter narrows the result. The constructor's subscriptions drive the chain, so loads and choices
 * only write the source properties. Loads are coroutines that run in task slots and report their
 * errors and busy state to the page model.
 */
#include "Screens/QuestionCards/StudyList.h"

#include "Core/Activity.h"
#include "Core/Concurrency.h"
#include "Data/QuorvantaRepository.h"
#include "Data/Requests.h"
#include "Screens/QuestionCards/QuestionCardsModel.h"
#include "Session/Workspace.h"

StudyList::StudyList(QuestionCardsModel &page) : m_page(page)
{
    const auto base = [this] { deriveBase(); };
    m_derivations.push_back(observe(qCards, base));
    m_derivations.push_back(observe(flashcards, base));
    m_derivations.push_back(observe(savedAnswers, base));
    m_derivations.push_back(observe(selectedPackDetail, base));
    m_derivations.push_back(observe(filterRecordingID, base));
    m_derivations.push_back(observe(masteryFilter, [this] { deriveVisible(); }));
    m_derivations.push_back(observe(packs, [this] { namedCollections = ::namedCollections(packs.value()); }));
    m_derivations.push_back(observe(selectedItemID, [this] { deriveSelected(); }));
    // The lambda is mutable because it remembers the previous text itself. Going from "abc" to ""
    // asks the service again, while going from "a" to "ab" only narrows what is loaded.
    m_derivations.push_back(observe(search, [this, last = QString()]() mutable {
        // Back to no search: the service's list is asked again for all cards.
        const bool cleared = !last.isEmpty() && search.value().isEmpty();
        last = search.value();
        deriveSearched();
        if (cleared)
            loadQuestionCards();
    }));
    // Entering study mode hides the answer and leaving it shows the answer again.
    m_derivations.push_back(observe(studyMode, [this] { answerRevealed = !studyMode.value(); }));
}

// Derived lists

void StudyList::deriveBase()
{
    baseItems = ::baseItems({qCards.value(), flashcards.value(), savedAnswers.value(), selectedPackDetail.value(),
        filterRecordingID.value()});
    // Stored positions index the old items, so both memories must go before the search is derived.
    // An empty optional equals no result, which also keeps deriveSearched() from returning early.
    m_searched.reset();
    m_recentMatches.forget();
    deriveSearched();
    // The selection is looked up in the base items, so only this stage and a change of the chosen
    // id need to derive it.
    deriveSelected();
}

void StudyList::deriveSearched()
{
    // While the items stay, a query goes on from the matches of the latest ones.
    const QString query = trimmed(search.value()).toCaseFolded();
    const QList<StudyItem> &items = baseItems.value();
    Searched searched;
    if (!query.isEmpty()) {
        searched.positions = m_recentMatches.find(
            query, 0, items.size(), [&](qsizetype position) { return matchesSearch(items.at(position), query); });
        // A query that matches everything is stored like an empty query, as `every` with no
        // positions. If all 40 items match "a", typing it into an empty search compares equal and
        // republishes nothing.
        searched.every = searched.positions.size() == items.size();
        if (searched.every)
            searched.positions.clear();
    }
    // Compared before the old result is overwritten. Equal positions over the same items mean the
    // same list, so the count and the visible items still hold too.
    const bool unchanged = m_searched == searched;
    m_searched = searched;
    if (unchanged)
        return;
    if (searched.every) {
        searchedItems = items;
    } else {
        QList<StudyItem> found;
        found.reserve(searched.positions.size());
        for (const qsizetype position : std::as_const(searched.positions))
            found.append(items.at(position));
        searchedItems = std::move(found);
    }
    // Counted before the mastery filter is applied, so switching that filter leaves the count
    // alone.
    masteredCount = ::masteredCount(searchedItems.value());
    deriveVisible();
}

void StudyList::deriveVisible()
{
    visibleItems = ::visibleItems(searchedItems.value(), masteryFilter.value());
}

void StudyList::deriveSelected()
{
    // Stays empty when nothing is chosen or the id is not listed. The id itself is kept here, so
    // an item that comes back under the same id becomes current again unless
    // dropMissingSelection() ran in between.
    std::optional<StudyItem> found;
    if (const std::optional<QString> id = selectedItemID.value()) {
        const QList<StudyItem> &items = baseItems.value();
        if (const auto item = std::ranges::find(items, *id, &StudyItem::id); item != items.end())
            found = *item;
    }
    current = found;
}

QString StudyList::recordingFilterTitle() const
{
    const QList<QuestionCard> &cards = qCards.value();
    const auto card = std::ranges::find_if(cards, [&](const QuestionCard &one) {
        // The first test is needed because two empty optionals compare equal: without it, a card
        // with no recording would match when no filter is set.
        return one.sourceRecordingId && one.sourceRecordingId == filterRecordingID.value();
    });
    if (card != cards.end() && card->sourceTitle)
        return text("录音：%1", "Recording: %1").arg(*card->sourceTitle)();
    return text("按录音筛选", "Recording Filter")();
}

// Loading

void StudyList::loadAll()
{
    m_everything.start(loadEverything());
}

void StudyList::loadQuestionCards()
{
    m_firstPage.start(reloadFirstPage());
}

void StudyList::loadMoreQuestionCards()
{
    // Leaving here first keeps the banner's message when there is nothing to ask for.
    if (questionCardPages.loadingMore.value() || !questionCardPages.hasMore())
        return;
    m_page.errorMessage = Phrase();
    questionCardPages.loadMore();
}

Task<ListPage<FlashCard>> StudyList::listFlashcards() const
{
    return unpaged(m_page.app.api.repository.cards());
}

Task<ListPage<QuestionPack>> StudyList::listPacks() const
{
    return unpaged(m_page.app.api.repository.packs());
}

Task<ListPage<Answer>> StudyList::listAnswers() const
{
    return unpaged(m_page.app.api.repository.answers());
}

Task<ListPage<QuestionCard>> StudyList::fetchCards(CardQuery query, qint64 offset) const
{
    return byNextOffset(m_page.app.api.repository.questionCards({.offset = offset,
        .search = query.search,
        .recordingID = query.recordingID.value_or(QString()),
        .limit = pageSize}));
}

Task<> StudyList::loadEverything()
{
    // The scope lives in the coroutine's frame, so it spans all the waits below.
    const BusyScope scope(m_page.loading);
    m_page.errorMessage = Phrase();

    // The first page of question cards fails loudest: its failure arrives in `errorMessage` whenever it comes.
    questionCardPages.reset({search.value(), filterRecordingID.value()});
    // The cards due are shown together with the first page.
    m_page.due.reload(questionCardPages.firstPage());
    // All lists are reset before the first wait, so that no reset is held up by another list's
    // reply.
    flashcardList.reset();
    packList.reset();
    answerList.reset();
    co_await questionCardPages.firstPage();
    co_await flashcardList.firstPage();
    co_await packList.firstPage();
    co_await answerList.firstPage();
    // The saved answers fail silently.
    Phrase failure = questionCardPages.error.value();
    // The order sets the priority: question cards, then flash cards, then packs. If the last two
    // both fail, the flash cards' message is shown.
    for (const Phrase &listFailure : {flashcardList.error.value(), packList.error.value()}) {
        if (failure.isEmpty())
            failure = listFailure;
    }
    // Not awaited, so the check below still sees the old pack detail; reloadPack() repeats it once
    // the reply is in.
    if (const std::optional<QString> packID = selectedPackID.value())
        m_pack.start(reloadPack(*packID));
    dropMissingSelection();
    if (!failure.isEmpty())
        m_page.errorMessage = failure;
}

Task<> StudyList::reloadFirstPage()
{
    m_page.errorMessage = Phrase();
    questionCardPages.reset({search.value(), filterRecordingID.value()});
    co_await questionCardPages.firstPage();
    // The cards due follow only a page that ended without an error and with no load still running.
    if (questionCardPages.error.value().isEmpty() && !questionCardPages.loading.value())
        m_page.due.reload();
}

Task<> StudyList::reloadPack(QString packID)
{
    if (const std::optional<QuestionPackDetail> detail = co_await attempt(m_page.app.api.repository.pack(packID))) {
        selectedPackDetail = detail;
    } else {
        selectedPackID = std::nullopt;
        selectedPackDetail = std::nullopt;
    }
    dropMissingSelection();
}

void StudyList::dropMissingSelection()
{
    // `current` is derived from the id, so an id without a current item is one that the base items
    // lack.
    if (selectedItemID.value() && !current.value())
        selectedItemID = std::nullopt;
}

bool StudyList::applyTargetRecordingFilterIfNeeded()
{
    const std::optional<QString> target = m_page.app.prepTargetRecordingID.value();
    if (!target || target->isEmpty())
        return false;
    // The request is used up here, so a second call returns false until another target is set.
    m_page.app.prepTargetRecordingID = std::nullopt;
    // A pack still being opened would otherwise write its detail after the filter is set and take
    // the list over. This method loads nothing itself.
    m_pack.cancel();
    filterRecordingID = target;
    selectedPackID = std::nullopt;
    selectedPackDetail = std::nullopt;
    selectedItemID = std::nullopt;
    return true;
}

// Choosing

void StudyList::selectItem(const StudyItem &item)
{
    selectedItemID = item.id;
    answerRevealed = !studyMode.value();
    evaluation = std::nullopt;
    evaluatedQuestionID = std::nullopt;
    // The draft starts from the user's own answer where the item has one; flash cards and saved
    // answers start blank.
    if (const auto *card = item.as<QuestionCard>())
        practiceDraft = card->myAnswer.value_or(QString());
    else if (const auto *pack = item.as<PackQuestion>())
        practiceDraft = pack->question.myAnswer.value_or(QString());
    else
        practiceDraft = QString();
}

void StudyList::selectCollection(const QuestionPack &pack)
{
    m_pack.start(reportingTo(m_page.errorMessage, openCollection(pack)));
}

// The pack is taken by value because the coroutine can outlive the reference that
// selectCollection() was given.
Task<> StudyList::openCollection(QuestionPack pack)
{
    const BusyScope scope(m_page.busy);
    // Nothing is written before the reply, so a failed request leaves the list and the choice as
    // they were.
    const QuestionPackDetail detail = co_await m_page.app.api.repository.pack(pack.id);
    selectedPackID = pack.id;
    selectedPackDetail = detail;
    selectedItemID = std::nullopt;
    evaluation = std::nullopt;
    evaluatedQuestionID = std::nullopt;
}

void StudyList::showAllCards()
{
    m_pack.cancel();
    selectedPackID = std::nullopt;
    selectedPackDetail = std::nullopt;
    selectedItemID = std::nullopt;
    evaluation = std::nullopt;
    evaluatedQuestionID = std::nullopt;
}

void StudyList::clearRecordingFilter()
{
    filterRecordingID = std::nullopt;
    // The recording is part of the query sent to the service, so the cards already loaded cover
    // only that recording and must be asked for again.
    loadQuestionCards();
}

void StudyList::patchPackQuestion(const QString &id, const std::function<void(Question &)> &change)
{
    if (!selectedPackDetail.value())
        return;
    // The change is made on a copy and assigned back, since it is the assignment that notifies the
    // observers and rebuilds the items.
    QuestionPackDetail detail = *selectedPackDetail.value();
    const auto patch = [&](QList<Question> &questions) {
        // Only the first match in a group is changed, but every group is visited; `change` is not
        // called when the id is absent.
        if (const auto found = std::ranges::find(questions, id, &Question::id); found != questions.end())
            change(*found);
    };
    for (QuestionGroup &group : detail.groups)
        patch(group.questions);
    patch(detail.ungroupedQuestions);
    selectedPackDetail = detail;
}
