#pragma once

#include "Core/Phrase.h"
#include "Core/Task.h"
#include "Core/TextRules.h"
#include "Screens/QuestionCards/StudyItems.h"

#include <QProperty>

class QuestionCardsModel;

/// What the user does on the Q&A Cards tab: the work on the chosen item, the card editor, the AI question set and the
/// deletions. One action's failure goes to the page's banner, or to the sheet's while a sheet is open; a new action
/// empties the banners first.
class CardActions {
public:
    static constexpr int fewestPackQuestions = 3, mostPackQuestions = 20;

    explicit CardActions(QuestionCardsModel &page);

    // The card editor
    QProperty<bool> showCardSheet{false};
    QProperty<std::optional<QString>> editingFlashcardID, editingQuestionCardID;
    QProperty<QString> formQuestion, formAnswer;
    QProperty<QString> formCategory{u"general"_s};

    // The AI question set
    QProperty<bool> showGenerateSetSheet{false};
    QProperty<QString> genPackTitle;
    QProperty<int> genPackCount{8};

    // Deletions waiting to be confirmed
    QProperty<std::optional<QuestionCard>> questionCardPendingDelete;
    QProperty<std::optional<FlashCard>> flashcardPendingDelete;
    QProperty<std::optional<Answer>> answerPendingDelete;

    bool canSubmitDraft() const;
    bool isEditingCard() const { return editingFlashcardID.value() || editingQuestionCardID.value(); }
    bool canSaveCard() const;
    bool canGeneratePack() const;

    void openNewCardSheet();
    void openGenerateSetSheet();
    void openEditor(const QuestionCard &card);
    void openEditor(const FlashCard &card);

    // Actions of the detail panes. A question card and a question of a pack are one question at the service, with one
    // id.
    /// Marks the question mastered, or for review once it is.
    void markQuestion(const QString &id, const QString &status);
    void saveQuestionDraft(const QString &id);
    void evaluateQuestion(const QString &id);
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

private:
    /// Runs an action to its end with `busy` held, after emptying the banners; its failure goes to `failure`.
    void start(Task<> action, QProperty<Phrase> &failure);
    /// Changes every listed copy of the question: the question card, its due copy, the question of the pack shown.
    void patchQuestion(const QString &id, const std::function<void(QuestionCard &)> &changeCard,
        const std::function<void(Question &)> &changeQuestion);

    /// Whether the questions listed are those of a pack, which words the confirmations.
    bool showsPack() const;
    Task<> mark(QString id, QString status, bool ofPack);
    Task<> saveDraft(QString id, bool ofPack);
    Task<> evaluate(QString id);
    Task<> review(FlashCard card, qint64 level);
    Task<> improve(FlashCard card);
    Task<> analyze(Answer answer);
    Task<> saveCard();
    Task<> generateCard();
    Task<> generatePack();
    Task<> deleteQuestionCard(QuestionCard card);
    Task<> deleteFlashcard(FlashCard card);
    Task<> deleteAnswer(Answer answer);

    QuestionCardsModel &m_page;
};
