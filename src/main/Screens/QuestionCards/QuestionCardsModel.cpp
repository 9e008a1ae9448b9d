#include "Screens/QuestionCards/QuestionCardsModel.h"

#include "Core/Activity.h"
#include "Core/Concurrency.h"
#include "Data/QuorvantaRepository.h"
#include "Data/Requests.h"
#include "Screens/Shared/Handoffs.h"
#include "Session/Workspace.h"

namespace {

/// The value of a request, or the message of its failure. Cancellation passes through.
template <class T> struct Outcome {
    std::optional<T> value;
    QString failure;
};

template <class T> Task<> settle(Outcome<T> *outcome, Task<T> task)
{
    try {
        outcome->value = co_await std::move(task);
    } catch (const std::exception &failure) {
        outcome->failure = messageOf(failure);
    }
}

template <class T, class Change> void patchFirst(QProperty<QList<T>> &list, const QString &id, Change change)
{
    const QList<T> &items = list.value();
    const auto found = std::ranges::find(items, id, &T::id);
    if (found != items.end())
        modify(list, [&](QList<T> &changed) { change(changed[found - items.begin()]); });
}

template <class T> void removeAll(QProperty<QList<T>> &list, const QString &id)
{
    if (std::ranges::count(list.value(), id, &T::id) > 0)
        modify(list, [&](QList<T> &changed) { changed.removeIf([&](const T &item) { return item.id == id; }); });
}

template <class T> void replaceFirst(QProperty<QList<T>> &list, const T &item)
{
    patchFirst(list, item.id, [&](T &listed) { listed = item; });
}

template <class T> std::optional<T> taken(QProperty<std::optional<T>> &pending)
{
    std::optional<T> value = pending.value();
    pending = std::nullopt;
    return value;
}

QString requestLanguageCode()
{
    return isChineseInterface() ? u"zh"_s : u"en"_s;
}

} // namespace

QuestionCardsModel::QuestionCardsModel(Workspace &app) : ScreenModel(app)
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
    m_derivations.push_back(observe(search, [this, last = QString()]() mutable {
        // Back to no search: the service's list is asked again for all cards.
        const bool cleared = !last.isEmpty() && search.value().isEmpty();
        last = search.value();
        deriveSearched();
        if (cleared)
            loadQuestionCards();
    }));
    m_studyModeChanges = observe(studyMode, [this] { answerRevealed = !studyMode.value(); });
    m_libraryChanges = observe(app.libraryRevision, [this] { loadAll(); });
    m_pageFailures = observe(questionCardPages.error, [this] {
        if (!questionCardPages.error.value().isEmpty())
            errorMessage = questionCardPages.error.value();
    });

    // A request that waits is taken before the first load, which asks with its filter; a later one loads the cards
    // again.
    m_targetChanges = takeRequests(app, app.prepTargetNonce, [this] {
        if (applyTargetRecordingFilterIfNeeded() && m_loadsStarted)
            loadQuestionCards();
    });
    loadAll();
    m_loadsStarted = true;
}

// Derived lists

void QuestionCardsModel::deriveBase()
{
    baseItems = ::baseItems({qCards.value(), flashcards.value(), savedAnswers.value(), selectedPackDetail.value(),
        filterRecordingID.value()});
    m_searchedQuery.reset();
    deriveSearched();
    deriveSelected();
}

void QuestionCardsModel::deriveSearched()
{
    // While the items stay, a query that contains the last one finds among the last one's matches.
    const QString query = trimmed(search.value()).toCaseFolded();
    const bool narrows = m_searchedQuery && !m_searchedQuery->isEmpty() && query.contains(*m_searchedQuery);
    QList<StudyItem> found = ::searchedItems(narrows ? searchedItems.value() : baseItems.value(), query);
    const bool unchanged = m_searchedQuery && found.size() == searchedItems.value().size()
        && std::ranges::equal(found, searchedItems.value(), {}, &StudyItem::id, &StudyItem::id);
    m_searchedQuery = query;
    if (unchanged)
        return;
    searchedItems = std::move(found);
    masteredCount = ::masteredCount(searchedItems.value());
    deriveVisible();
}

void QuestionCardsModel::deriveVisible()
{
    visibleItems = ::visibleItems(searchedItems.value(), masteryFilter.value());
}

void QuestionCardsModel::deriveSelected()
{
    std::optional<StudyItem> found;
    if (const std::optional<QString> id = selectedItemID.value()) {
        const QList<StudyItem> &items = baseItems.value();
        if (const auto item = std::ranges::find(items, *id, &StudyItem::id); item != items.end())
            found = *item;
    }
    current = found;
}

QString QuestionCardsModel::recordingFilterTitle() const
{
    const QList<QuestionCard> &cards = qCards.value();
    const auto card = std::ranges::find_if(cards, [&](const QuestionCard &one) {
        return one.sourceRecordingId && one.sourceRecordingId == filterRecordingID.value();
    });
    if (card != cards.end() && card->sourceTitle)
        return text("录音：%1", "Recording: %1").arg(*card->sourceTitle);
    return text("按录音筛选", "Recording Filter");
}

// Loading

void QuestionCardsModel::loadAll()
{
    m_loads.start(loadEverything());
}

void QuestionCardsModel::loadQuestionCards()
{
    m_loads.start(reloadFirstPage());
}

void QuestionCardsModel::loadDueCards()
{
    m_loads.start(reloadDueCards());
}

void QuestionCardsModel::loadMoreQuestionCards()
{
    if (questionCardPages.loadingMore.value() || !questionCardPages.hasMore())
        return;
    errorMessage = QString();
    questionCardPages.loadMore();
}

Task<ListPage<QuestionCard>> QuestionCardsModel::fetchCards(CardQuery query, qint64 offset) const
{
    return byNextOffset(app.api.repository.questionCards({.offset = offset,
        .search = query.search,
        .recordingID = query.recordingID.value_or(QString()),
        .limit = pageSize}));
}

Task<> QuestionCardsModel::loadEverything()
{
    if (!app.session.value())
        co_return;
    const BusyScope scope(loading);
    errorMessage = QString();

    // The first page of question cards fails loudest: its failure arrives in `errorMessage` whenever it comes.
    const std::optional<QString> recording = filterRecordingID.value();
    questionCardPages.reset({search.value(), recording});
    const quint64 due = ++m_generation.dueCards;
    const QuorvantaRepository &repository = app.api.repository;
    Outcome<DueQuestionCardsResponse> dueList;
    Outcome<QList<FlashCard>> flash;
    Outcome<QList<QuestionPack>> packList;
    Outcome<QList<Answer>> answers;
    std::vector<Task<>> requests;
    requests.push_back(settle(&dueList, repository.dueQuestionCards(dueLimit, recording.value_or(QString()))));
    requests.push_back(settle(&flash, repository.cards()));
    requests.push_back(settle(&packList, repository.packs()));
    requests.push_back(settle(&answers, repository.answers()));
    co_await whenAll(std::move(requests));
    co_await questionCardPages.firstPage();

    // A due list asked for again meanwhile is dropped.
    if (due == m_generation.dueCards && dueList.value) {
        dueCards = dueList.value->items;
        studyStats = dueList.value->stats;
    }
    QString failure = questionCardPages.error.value();
    if (flash.value)
        flashcards = *flash.value;
    else if (failure.isEmpty())
        failure = flash.failure;
    if (packList.value)
        packs = *packList.value;
    else if (failure.isEmpty())
        failure = packList.failure;
    if (answers.value)
        savedAnswers = *answers.value;

    if (const std::optional<QString> packID = selectedPackID.value()) {
        const quint64 choice = ++m_generation.pack;
        Outcome<QuestionPackDetail> detail;
        co_await settle(&detail, repository.pack(*packID));
        if (choice == m_generation.pack) {
            if (detail.value) {
                selectedPackDetail = detail.value;
            } else {
                // The pack is gone, or cannot be read: back to the whole library, silently.
                selectedPackID = std::nullopt;
                selectedPackDetail = std::nullopt;
            }
        }
    }
    if (selectedItemID.value() && !current.value())
        selectedItemID = std::nullopt;
    if (!failure.isEmpty())
        errorMessage = failure;
}

Task<> QuestionCardsModel::reloadFirstPage()
{
    errorMessage = QString();
    questionCardPages.reset({search.value(), filterRecordingID.value()});
    co_await questionCardPages.firstPage();
    if (questionCardPages.error.value().isEmpty() && !questionCardPages.loading.value())
        co_await reloadDueCards();
}

Task<> QuestionCardsModel::reloadDueCards()
{
    if (!app.session.value())
        co_return;
    const quint64 due = ++m_generation.dueCards;
    Outcome<DueQuestionCardsResponse> reply;
    co_await settle(
        &reply, app.api.repository.dueQuestionCards(dueLimit, filterRecordingID.value().value_or(QString())));
    if (due == m_generation.dueCards && reply.value) {
        dueCards = reply.value->items;
        studyStats = reply.value->stats;
    }
}

bool QuestionCardsModel::applyTargetRecordingFilterIfNeeded()
{
    const std::optional<QString> target = app.prepTargetRecordingID.value();
    if (!target || target->isEmpty())
        return false;
    app.prepTargetRecordingID = std::nullopt;
    ++m_generation.pack;
    filterRecordingID = target;
    selectedPackID = std::nullopt;
    selectedPackDetail = std::nullopt;
    selectedItemID = std::nullopt;
    return true;
}

// Choosing

void QuestionCardsModel::selectItem(const StudyItem &item)
{
    selectedItemID = item.id;
    answerRevealed = !studyMode.value();
    evaluation = std::nullopt;
    evaluatedQuestionID = std::nullopt;
    if (const auto *card = item.as<QuestionCard>())
        practiceDraft = card->myAnswer.value_or(QString());
    else if (const auto *pack = item.as<PackQuestion>())
        practiceDraft = pack->question.myAnswer.value_or(QString());
    else
        practiceDraft = QString();
}

void QuestionCardsModel::selectCollection(const QuestionPack &pack)
{
    m_loads.start(openCollection(pack));
}

Task<> QuestionCardsModel::openCollection(QuestionPack pack)
{
    const BusyScope scope(busy);
    errorMessage = QString();
    const quint64 choice = ++m_generation.pack;
    Outcome<QuestionPackDetail> detail;
    co_await settle(&detail, app.api.repository.pack(pack.id));
    if (choice != m_generation.pack)
        co_return;
    if (!detail.value) {
        errorMessage = detail.failure;
        co_return;
    }
    selectedPackID = pack.id;
    selectedPackDetail = detail.value;
    selectedItemID = std::nullopt;
    evaluation = std::nullopt;
    evaluatedQuestionID = std::nullopt;
}

void QuestionCardsModel::showAllCards()
{
    ++m_generation.pack;
    selectedPackID = std::nullopt;
    selectedPackDetail = std::nullopt;
    selectedItemID = std::nullopt;
    evaluation = std::nullopt;
    evaluatedQuestionID = std::nullopt;
}

void QuestionCardsModel::clearRecordingFilter()
{
    filterRecordingID = std::nullopt;
    loadQuestionCards();
}

// The toolbar's commands

void QuestionCardsModel::followToolbar(QProperty<int> &createCard, QProperty<int> &generateSet, QProperty<int> &refresh)
{
    m_toolbar.push_back(observe(createCard, [this] { openNewCardSheet(); }));
    m_toolbar.push_back(observe(generateSet, [this] { openGenerateSetSheet(); }));
    m_toolbar.push_back(observe(refresh, [this] { loadAll(); }));
}

void QuestionCardsModel::openNewCardSheet()
{
    sheetError = QString();
    editingFlashcardID = std::nullopt;
    editingQuestionCardID = std::nullopt;
    formQuestion = QString();
    formAnswer = QString();
    formCategory = u"general"_s;
    showCardSheet = true;
}

void QuestionCardsModel::openGenerateSetSheet()
{
    sheetError = QString();
    genPackTitle = QString();
    showGenerateSetSheet = true;
}

void QuestionCardsModel::openEditor(const QuestionCard &card)
{
    sheetError = QString();
    editingFlashcardID = std::nullopt;
    editingQuestionCardID = card.id;
    formQuestion = card.question;
    formAnswer = card.myAnswer.value_or(card.originalAnswer.value_or(QString()));
    formCategory = u"personal"_s;
    showCardSheet = true;
}

void QuestionCardsModel::openEditor(const FlashCard &card)
{
    sheetError = QString();
    editingQuestionCardID = std::nullopt;
    editingFlashcardID = card.id;
    formQuestion = card.question;
    formAnswer = card.answer;
    formCategory = card.category;
    showCardSheet = true;
}

// Actions

Task<> QuestionCardsModel::acting(Task<> action, QProperty<QString> *failure)
{
    const BusyScope scope(busy);
    *failure = QString();
    errorMessage = QString();
    infoMessage = QString();
    try {
        co_await std::move(action);
    } catch (const std::exception &error) {
        *failure = messageOf(error);
    }
}

void QuestionCardsModel::patchCard(const QString &id, const std::function<void(QuestionCard &)> &change)
{
    questionCardPages.store.patch(id, change);
    // The daily study shows the due copy of the card.
    patchFirst(dueCards, id, change);
}

void QuestionCardsModel::patchQuestion(const QString &id, const std::function<void(Question &)> &change)
{
    if (!selectedPackDetail.value())
        return;
    QuestionPackDetail detail = *selectedPackDetail.value();
    const auto patch = [&](QList<Question> &questions) {
        if (const auto found = std::ranges::find(questions, id, &Question::id); found != questions.end())
            change(*found);
    };
    for (QuestionGroup &group : detail.groups)
        patch(group.questions);
    patch(detail.ungroupedQuestions);
    selectedPackDetail = detail;
}

void QuestionCardsModel::markQuestionCard(const QuestionCard &card)
{
    if (!busy.value())
        runToTheEnd(acting(mark(card, isMasteredStatus(card.status) ? u"review"_s : u"mastered"_s), &errorMessage));
}

Task<> QuestionCardsModel::mark(QuestionCard card, QString status)
{
    co_await app.api.repository.markQuestion(card.id, status);
    patchCard(card.id, [&](QuestionCard &listed) { listed.status = status; });
    infoMessage = status == u"mastered" ? text("已标为掌握。", "Marked as mastered.")()
                                        : text("已标为待复习。", "Marked for review.")();
}

void QuestionCardsModel::saveQuestionCardDraft(const QuestionCard &card)
{
    runToTheEnd(acting(saveDraft(card), &errorMessage));
}

Task<> QuestionCardsModel::saveDraft(QuestionCard card)
{
    const QString draft = practiceDraft.value();
    co_await app.api.repository.saveQuestionDraft(card.id, draft);
    patchCard(card.id, [&](QuestionCard &listed) { listed.myAnswer = draft; });
    infoMessage = text("回答已保存。", "Answer saved.")();
}

void QuestionCardsModel::evaluateQuestionCard(const QuestionCard &card)
{
    runToTheEnd(acting(evaluate(card), &errorMessage));
}

Task<> QuestionCardsModel::evaluate(QuestionCard card)
{
    const QString draft = practiceDraft.value();
    const AnswerEvaluation result = co_await app.api.repository.submitAnswer(card.id, draft);
    evaluation = result;
    evaluatedQuestionID = card.id;
    patchCard(card.id, [&](QuestionCard &listed) {
        listed.myAnswer = result.myAnswer.isEmpty() ? draft : result.myAnswer;
        if (!result.status.isEmpty())
            listed.status = result.status;
    });
}

void QuestionCardsModel::markPackQuestion(const Question &question)
{
    if (!busy.value()) {
        const QString status = isMasteredStatus(question.status.value_or(QString())) ? u"review"_s : u"mastered"_s;
        runToTheEnd(acting(markPack(question, status), &errorMessage));
    }
}

Task<> QuestionCardsModel::markPack(Question question, QString status)
{
    co_await app.api.repository.markQuestion(question.id, status);
    patchQuestion(question.id, [&](Question &listed) { listed.status = status; });
    patchCard(question.id, [&](QuestionCard &listed) { listed.status = status; });
    infoMessage = text("状态已更新。", "Status updated.")();
}

void QuestionCardsModel::savePackQuestionDraft(const Question &question)
{
    runToTheEnd(acting(savePackDraft(question), &errorMessage));
}

Task<> QuestionCardsModel::savePackDraft(Question question)
{
    const QString draft = practiceDraft.value();
    co_await app.api.repository.saveQuestionDraft(question.id, draft);
    patchQuestion(question.id, [&](Question &listed) { listed.myAnswer = draft; });
    patchCard(question.id, [&](QuestionCard &listed) { listed.myAnswer = draft; });
    infoMessage = text("草稿已保存。", "Draft saved.")();
}

void QuestionCardsModel::evaluatePackQuestion(const Question &question)
{
    runToTheEnd(acting(evaluatePack(question), &errorMessage));
}

Task<> QuestionCardsModel::evaluatePack(Question question)
{
    const QString draft = practiceDraft.value();
    const AnswerEvaluation result = co_await app.api.repository.submitAnswer(question.id, draft);
    evaluation = result;
    evaluatedQuestionID = question.id;
    const QString answer = result.myAnswer.isEmpty() ? draft : result.myAnswer;
    patchQuestion(question.id, [&](Question &listed) {
        listed.myAnswer = answer;
        listed.aiFeedback = result.aiFeedback;
        if (!result.status.isEmpty())
            listed.status = result.status;
        if (result.standardAnswer && !result.standardAnswer->isEmpty())
            listed.answer = result.standardAnswer;
    });
    patchCard(question.id, [&](QuestionCard &listed) {
        listed.myAnswer = answer;
        if (!result.status.isEmpty())
            listed.status = result.status;
    });
}

void QuestionCardsModel::reviewFlashcard(const FlashCard &card, qint64 level)
{
    runToTheEnd(acting(review(card, level), &errorMessage));
}

Task<> QuestionCardsModel::review(FlashCard card, qint64 level)
{
    co_await app.api.repository.reviewCard(card.id, level);
    patchFirst(flashcards, card.id, [&](FlashCard &listed) {
        listed.masteryLevel = level;
        ++listed.reviewCount;
    });
}

void QuestionCardsModel::improveFlashcard(const FlashCard &card)
{
    runToTheEnd(acting(improve(card), &errorMessage));
}

Task<> QuestionCardsModel::improve(FlashCard card)
{
    const FlashCard improved = co_await app.api.repository.improveCard(card.id);
    replaceFirst(flashcards, improved);
    answerRevealed = true;
    infoMessage = text("AI 已优化参考答案。", "Answer improved by AI.")();
}

void QuestionCardsModel::analyzeSavedAnswer(const Answer &answer)
{
    runToTheEnd(acting(analyze(answer), &errorMessage));
}

Task<> QuestionCardsModel::analyze(Answer answer)
{
    const AnswerAnalysis analysis = co_await app.api.repository.analyzeAnswer(answer.id);
    patchFirst(savedAnswers, answer.id, [&](Answer &listed) {
        listed.score = analysis.score;
        listed.aiFeedback = analysis.aiFeedback;
        listed.aiImprovedAnswer = analysis.aiImprovedAnswer;
        listed.skillSuggestions = analysis.skillSuggestions;
    });
    infoMessage = text("AI 深度点评已完成。", "AI analysis completed.")();
}

void QuestionCardsModel::polishInChat(const StudyItem &item)
{
    QString question, answer;
    if (const auto *card = item.as<QuestionCard>()) {
        question = card->question;
        answer = !practiceDraft.value().isEmpty() ? practiceDraft.value()
                                                  : card->myAnswer.value_or(card->originalAnswer.value_or(QString()));
    } else if (const auto *card = item.as<FlashCard>()) {
        question = card->question;
        answer = card->answer;
    } else {
        return;
    }
    const QString answerLead = item.as<QuestionCard>() ? u"我当前的回答："_s : u"我当前的答案："_s;
    const QString prompt = isChineseInterface()
        ? u"请帮我优化这道面试题的回答思路与表达：\n\n问题："_s + question + u"\n\n"_s + answerLead + answer
        : u"Help me polish my answer to: "_s + question;
    app.openChat(std::nullopt, prompt);
}

// The card editor

void QuestionCardsModel::saveUnifiedCard()
{
    if (canSaveCard())
        runToTheEnd(acting(saveCard(), &sheetError));
}

Task<> QuestionCardsModel::saveCard()
{
    const QuorvantaRepository &repository = app.api.repository;
    if (const std::optional<QString> id = editingQuestionCardID.value()) {
        const QuestionCard saved = co_await repository.updateQuestionCard(
            *id, {.question = formQuestion.value(), .myAnswer = formAnswer.value()});
        questionCardPages.store.replace(saved);
        selectedItemID = u"qc:"_s + saved.id;
        practiceDraft = saved.myAnswer.value_or(QString());
        showCardSheet = false;
        editingQuestionCardID = std::nullopt;
        co_await reloadDueCards();
        app.notifyLibraryChanged();
        infoMessage = text("提问卡已更新。", "Q&A card updated.")();
    } else if (const std::optional<QString> cardID = editingFlashcardID.value()) {
        // The card stays with its job: an absent job would detach it.
        const QList<FlashCard> &listed = flashcards.value();
        const auto existing = std::ranges::find(listed, *cardID, &FlashCard::id);
        const CardInput input{
            .question = formQuestion.value(),
            .answer = formAnswer.value(),
            .category = formCategory.value(),
            .language = requestLanguageCode(),
            .jobId = existing != listed.end() ? existing->jobId : std::nullopt,
        };
        const FlashCard saved = co_await repository.saveCard(input, cardID);
        if (std::ranges::count(flashcards.value(), saved.id, &FlashCard::id) > 0)
            replaceFirst(flashcards, saved);
        else
            modify(flashcards, [&](QList<FlashCard> &cards) { cards.prepend(saved); });
        selectedItemID = u"fc:"_s + saved.id;
        showCardSheet = false;
        app.notifyLibraryChanged();
        infoMessage = text("问答卡已更新。", "Q&A card updated.")();
    } else {
        const QuestionCard created = co_await repository.createQuestionCard(formQuestion.value(), formAnswer.value());
        questionCardPages.store.insert(created, ListEnd::first);
        ++m_generation.pack;
        selectedPackID = std::nullopt;
        selectedPackDetail = std::nullopt;
        selectItem(studyItem(created));
        showCardSheet = false;
        app.notifyLibraryChanged();
        infoMessage = text("问答卡已创建。", "Q&A card created.")();
    }
}

void QuestionCardsModel::aiGenerateCard()
{
    if (canSaveCard())
        runToTheEnd(acting(generateCard(), &sheetError));
}

Task<> QuestionCardsModel::generateCard()
{
    const FlashCard created = co_await app.api.repository.generateCard(formQuestion.value());
    modify(flashcards, [&](QList<FlashCard> &cards) { cards.prepend(created); });
    ++m_generation.pack;
    selectedPackID = std::nullopt;
    selectedPackDetail = std::nullopt;
    selectItem(studyItem(created));
    showCardSheet = false;
    app.notifyLibraryChanged();
    infoMessage = text("AI 问答卡已生成。", "AI Q&A card created.")();
}

void QuestionCardsModel::generatePackSet()
{
    if (canGeneratePack())
        runToTheEnd(acting(generatePack(), &sheetError));
}

Task<> QuestionCardsModel::generatePack()
{
    co_await app.api.repository.generatePack(genPackTitle.value(), genPackCount.value());
    showGenerateSetSheet = false;
    co_await loadEverything();
    app.notifyLibraryChanged();
    infoMessage = text("专题问答卡已生成。", "Topic Q&A set generated.")();
}

// Deleting

void QuestionCardsModel::deletePendingQuestionCard()
{
    const std::optional<QuestionCard> card = taken(pendingDeleteQuestionCard);
    if (card && !busy.value())
        runToTheEnd(acting(deleteQuestionCard(*card), &errorMessage));
}

Task<> QuestionCardsModel::deleteQuestionCard(QuestionCard card)
{
    co_await app.api.repository.deleteQuestionCard(card.id);
    questionCardPages.store.remove(card.id);
    removeAll(dueCards, card.id);
    if (selectedItemID.value() == u"qc:"_s + card.id)
        selectedItemID = std::nullopt;
    co_await reloadDueCards();
    app.notifyLibraryChanged();
    infoMessage = text("提问卡已删除。", "Q&A card deleted.")();
}

void QuestionCardsModel::deletePendingFlashcard()
{
    const std::optional<FlashCard> card = taken(pendingDeleteFlashcard);
    if (card && !busy.value())
        runToTheEnd(acting(deleteFlashcard(*card), &errorMessage));
}

Task<> QuestionCardsModel::deleteFlashcard(FlashCard card)
{
    co_await app.api.repository.deleteCard(card.id);
    removeAll(flashcards, card.id);
    if (selectedItemID.value() == u"fc:"_s + card.id)
        selectedItemID = std::nullopt;
    app.notifyLibraryChanged();
    infoMessage = text("问答卡已删除。", "Q&A card deleted.")();
}

void QuestionCardsModel::deletePendingAnswer()
{
    if (const std::optional<Answer> answer = taken(pendingDeleteAnswer))
        runToTheEnd(acting(deleteAnswer(*answer), &errorMessage));
}

Task<> QuestionCardsModel::deleteAnswer(Answer answer)
{
    co_await app.api.repository.deleteAnswer(answer.id);
    removeAll(savedAnswers, answer.id);
    if (selectedItemID.value() == u"ans:"_s + answer.id)
        selectedItemID = std::nullopt;
    infoMessage = text("回答已删除。", "Answer deleted.")();
}

void QuestionCardsModel::noteReviewed(const QuestionCard &card)
{
    questionCardPages.store.replace(card);
    loadDueCards();
}
