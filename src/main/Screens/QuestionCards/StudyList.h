#pragma once

#include "Core/Observation.h"
#include "Core/PagedList.h"
#include "Core/TaskSlot.h"
#include "Screens/QuestionCards/StudyItems.h"
#include "Screens/Shared/RecentMatches.h"

#include <QProperty>

#include <algorithm>

class QuestionCardsModel;

/// The study list of the Q&A Cards tab: question cards, flash cards, the questions of packs and saved answers in one
/// list, what narrows it, and the item chosen with the work on it. Its loads report to the page's banner.
class StudyList {
public:
    static constexpr qint64 pageSize = 50;

    explicit StudyList(QuestionCardsModel &page);

    /// What the service was asked for the question cards.
    struct CardQuery {
        QString search;
        std::optional<QString> recordingID;
    };

    // What is loaded, in the lists below: the question cards by pages, the flash cards, packs and saved answers whole.

    // What narrows the list
    QProperty<std::optional<QString>> filterRecordingID;
    QProperty<std::optional<QString>> selectedPackID;
    QProperty<std::optional<QuestionPackDetail>> selectedPackDetail;
    QProperty<QString> search;
    QProperty<MasteryFilter> masteryFilter{MasteryFilter::all};

    // The item chosen and the work on it
    QProperty<bool> studyMode{false};
    QProperty<bool> answerRevealed{true};
    QProperty<std::optional<QString>> selectedItemID;
    QProperty<QString> practiceDraft;
    QProperty<std::optional<AnswerEvaluation>> evaluation;
    QProperty<std::optional<QString>> evaluatedQuestionID;

    // Derived from the above whenever it changes, once.
    QProperty<QList<StudyItem>> baseItems;
    QProperty<QList<StudyItem>> searchedItems;
    QProperty<QList<StudyItem>> visibleItems;
    QProperty<qsizetype> masteredCount{0};
    QProperty<QList<QuestionPack>> namedCollections;

    /// The item of `baseItems` that `selectedItemID` names; it stays while a search or filter hides its row.
    std::optional<StudyItem> selectedItem() const { return current.value(); }
    QProperty<std::optional<StudyItem>> current;
    bool hasSelection() const { return selectedItem().has_value(); }
    /// The title of the recording chip, from the first loaded card of that recording.
    QString recordingFilterTitle() const;

    // Loading. Each load runs in a slot of its own, where the newest one counts.
    void loadAll();
    void loadQuestionCards();
    void loadMoreQuestionCards();
    /// The question cards, the flash cards, the packs and the saved answers, and the pack and the cards due again; the
    /// first failure reaches the banner.
    Task<> loadEverything();
    /// Takes a recording that another screen asked for; true when there was one.
    bool applyTargetRecordingFilterIfNeeded();

    // Choosing
    void selectItem(const StudyItem &item);
    void selectCollection(const QuestionPack &pack);
    void showAllCards();
    void clearRecordingFilter();
    void toggleStudyMode() { studyMode = !studyMode.value(); }

    /// Changes the question of the pack shown that has this id, if there is one.
    void patchPackQuestion(const QString &id, const std::function<void(Question &)> &change);

private:
    Task<ListPage<QuestionCard>> fetchCards(CardQuery query, qint64 offset) const;
    Task<ListPage<FlashCard>> listFlashcards() const;
    Task<ListPage<QuestionPack>> listPacks() const;
    Task<ListPage<Answer>> listAnswers() const;
    Task<> reloadFirstPage();
    Task<> openCollection(QuestionPack pack);
    /// The pack shown, asked for again; one that is gone or cannot be read leaves the whole library, silently.
    Task<> reloadPack(QString packID);
    /// Forgets the choice of an item that is no longer listed.
    void dropMissingSelection();

    void deriveBase();
    void deriveSearched();
    void deriveVisible();
    void deriveSelected();

    QuestionCardsModel &m_page;
    /// The positions in `baseItems` that `searchedItems` holds, all of them for `every`; none after the items changed.
    struct Searched {
        bool every = true;
        QList<qsizetype> positions;
        bool operator==(const Searched &other) const
        {
            return every == other.every && std::ranges::equal(positions, other.positions);
        }
    };
    std::optional<Searched> m_searched;
    /// The positions in `baseItems` that recent searches matched.
    RecentMatches m_recentMatches;

public:
    /// A further page asks with the search and recording of the first; a reload drops the replies of earlier ones.
    PagedList<QuestionCard, CardQuery> questionCardPages{
        [this](CardQuery query, qint64 offset) { return fetchCards(std::move(query), offset); }};
    const QProperty<QList<QuestionCard>> &qCards = questionCardPages.items();
    /// What is saved or removed during a reload outranks its reply.
    PagedList<FlashCard> flashcardList{[this](std::monostate, qint64) { return listFlashcards(); }};
    PagedList<QuestionPack> packList{[this](std::monostate, qint64) { return listPacks(); }};
    PagedList<Answer> answerList{[this](std::monostate, qint64) { return listAnswers(); }};
    const QProperty<QList<FlashCard>> &flashcards = flashcardList.items();
    const QProperty<QList<QuestionPack>> &packs = packList.items();
    const QProperty<QList<Answer>> &savedAnswers = answerList.items();

private:
    std::vector<Subscription> m_derivations;
    TaskSlot m_everything, m_firstPage, m_pack;
};
