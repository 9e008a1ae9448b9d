#pragma once

#include "Core/Observation.h"
#include "Core/Phrase.h"
#include "Core/TaskSlot.h"
#include "Core/TextRules.h"
#include "Screens/QuestionCards/StudyItems.h"
#include "Screens/Shared/PagedList.h"
#include "Screens/Shared/ScreenModel.h"

#include <QProperty>

/// The Q&A Cards tab of the library: question cards, flash cards, the questions of packs and saved answers in one
/// list, with the detail of the chosen item, study mode and the daily study. All scheduling is the service's.
class QuestionCardsModel : public ScreenModel {
public:
    static constexpr qint64 pageSize = 50, dueLimit = 30;
    static constexpr int fewestPackQuestions = 3, mostPackQuestions = 20;

    explicit QuestionCardsModel(Workspace &app);

    /// What the service was asked for the question cards.
    struct CardQuery {
        QString search;
        std::optional<QString> recordingID;
    };

    // What is loaded. The question cards are paged, in `questionCardPages` below.
    QProperty<QList<QuestionCard>> dueCards;
    QProperty<CardStudyStats> studyStats;
    QProperty<QList<FlashCard>> flashcards;
    QProperty<QList<QuestionPack>> packs;
    QProperty<QList<Answer>> savedAnswers;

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

    // The card editor
    QProperty<bool> showCardSheet{false};
    QProperty<std::optional<QString>> editingFlashcardID, editingQuestionCardID;
    QProperty<QString> formQuestion, formAnswer;
    QProperty<QString> formCategory{u"general"_s};

    // The AI question set
    QProperty<bool> showGenerateSetSheet{false};
    QProperty<QString> genPackTitle;
    QProperty<int> genPackCount{8};

    QProperty<bool> showDailyStudySheet{false};

    // Deletions waiting to be confirmed
    QProperty<std::optional<QuestionCard>> pendingDeleteQuestionCard;
    QProperty<std::optional<FlashCard>> pendingDeleteFlashcard;
    QProperty<std::optional<Answer>> pendingDeleteAnswer;

    QProperty<bool> loading{false};
    QProperty<bool> busy{false};
    QProperty<QString> errorMessage, infoMessage;
    /// Shown inside the editor and the question set sheet.
    QProperty<QString> sheetError;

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
    bool canSubmitDraft() const { return !busy.value() && !trimmed(practiceDraft.value()).isEmpty(); }
    bool isEditingCard() const { return editingFlashcardID.value() || editingQuestionCardID.value(); }
    bool canSaveCard() const { return !busy.value() && !trimmedSpaces(formQuestion.value()).isEmpty(); }
    bool canGeneratePack() const { return !busy.value() && !trimmedSpaces(genPackTitle.value()).isEmpty(); }
    /// The title of the recording chip, from the first loaded card of that recording.
    QString recordingFilterTitle() const;

    // Loading
    void loadAll();
    void loadQuestionCards();
    void loadDueCards();
    void loadMoreQuestionCards();
    /// Takes a recording that another screen asked for; true when there was one.
    bool applyTargetRecordingFilterIfNeeded();

    // Choosing
    void selectItem(const StudyItem &item);
    void selectCollection(const QuestionPack &pack);
    void showAllCards();
    void clearRecordingFilter();
    void toggleStudyMode() { studyMode = !studyMode.value(); }

    // The toolbar's commands
    /// Acts on each change of the host's counters (not on their first values): a new card, a question set, a reload.
    void followToolbar(QProperty<int> &createCard, QProperty<int> &generateSet, QProperty<int> &refresh);
    void openNewCardSheet();
    void openGenerateSetSheet();
    void openEditor(const QuestionCard &card);
    void openEditor(const FlashCard &card);

    // Actions of the detail panes
    void markQuestionCard(const QuestionCard &card);
    void saveQuestionCardDraft(const QuestionCard &card);
    void evaluateQuestionCard(const QuestionCard &card);
    void markPackQuestion(const Question &question);
    void savePackQuestionDraft(const Question &question);
    void evaluatePackQuestion(const Question &question);
    void reviewFlashcard(const FlashCard &card, qint64 level);
    void improveFlashcard(const FlashCard &card);
    void analyzeSavedAnswer(const Answer &answer);
    /// Hands the item to the chat, to polish its answer there.
    void polishInChat(const StudyItem &item);

    // Sheets and confirmations
    void saveUnifiedCard();
    void aiGenerateCard();
    void generatePackSet();
    void deletePendingQuestionCard();
    void deletePendingFlashcard();
    void deletePendingAnswer();
    /// A grade that the daily study sheet had accepted.
    void noteReviewed(const QuestionCard &card);

private:
    Task<ListPage<QuestionCard>> fetchCards(CardQuery query, qint64 offset) const;
    Task<> loadEverything();
    Task<> reloadFirstPage();
    Task<> reloadDueCards();
    Task<> openCollection(QuestionPack pack);

    Task<> mark(QuestionCard card, QString status);
    Task<> saveDraft(QuestionCard card);
    Task<> evaluate(QuestionCard card);
    Task<> markPack(Question question, QString status);
    Task<> savePackDraft(Question question);
    Task<> evaluatePack(Question question);
    Task<> review(FlashCard card, qint64 level);
    Task<> improve(FlashCard card);
    Task<> analyze(Answer answer);
    Task<> saveCard();
    Task<> generateCard();
    Task<> generatePack();
    Task<> deleteQuestionCard(QuestionCard card);
    Task<> deleteFlashcard(FlashCard card);
    Task<> deleteAnswer(Answer answer);

    /// Runs a user's action with `busy` set and its failure in `errorMessage` (or `sheetError`).
    /// `failure` is one of the model's own messages.
    Task<> acting(Task<> action, QProperty<QString> *failure);
    void patchQuestion(const QString &id, const std::function<void(Question &)> &change);
    void patchCard(const QString &id, const std::function<void(QuestionCard &)> &change);

    void deriveBase();
    void deriveSearched();
    void deriveVisible();
    void deriveSelected();

    /// Each request for the due list, or choice of a pack, takes a number; a reply applies only while it is the latest.
    struct Generations {
        quint64 dueCards = 0, pack = 0;
    } m_generation;
    /// The folded query that `searchedItems` holds the matches of; none after the items changed.
    std::optional<QString> m_searchedQuery;

public:
    /// A further page asks with the search and recording of the first; a reload drops the replies of earlier ones.
    PagedList<QuestionCard, CardQuery> questionCardPages{
        [this](CardQuery query, qint64 offset) { return fetchCards(std::move(query), offset); }};
    const QProperty<QList<QuestionCard>> &qCards = questionCardPages.items();

private:
    std::vector<Subscription> m_derivations;
    Subscription m_targetChanges, m_libraryChanges, m_studyModeChanges, m_pageFailures;
    std::vector<Subscription> m_toolbar;
    bool m_loadsStarted = false;
    TaskGroup m_loads;
};
