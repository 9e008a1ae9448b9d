/*
 * Carries out the page's actions through the repository, then brings the listed copies into line
 * with the result. A public method checks its conditions and gives a coroutine to `start`, which
 * empties the messages and has `busy` held while the work runs. The coroutines wait for the
 * service before they touch the lists, so a refused request leaves these unchanged. The openers
 * fill the form properties and the two editing ids, and `saveCard` later reads them to decide what
 * to save and where.
 */
#include "Screens/QuestionCards/CardActions.h"

#include "Core/Activity.h"
#include "Core/Taken.h"
#include "Data/QuorvantaRepository.h"
#include "Data/Requests.h"
#include "Screens/QuestionCards/QuestionCardsModel.h"
#include "Session/Workspace.h"

namespace {

QString requestLanguageCode()
{
    return isChineseInterface() ? u"zh"_s : u"en"_s;
}

// Both the task and the scope live in this coroutine's frame, so the flag is held across the whole
// wait and let go when the task ends, also by an exception. `flag` is a reference and must outlive
// the task.
Task<> holding(QProperty<bool> &flag, Task<> task)
{
    const BusyScope scope(flag);
    co_await std::move(task);
}

} // namespace

CardActions::CardActions(QuestionCardsModel &page) : m_page(page) {}

bool CardActions::canSubmitDraft() const
{
    return !m_page.busy.value() && !trimmed(m_page.list.practiceDraft.value()).isEmpty();
}

bool CardActions::canSaveCard() const
{
    // Just the question is required; the answer may stay empty. The same test serves saving by
    // hand and generating by AI.
    return !m_page.busy.value() && !trimmedSpaces(formQuestion.value()).isEmpty();
}

bool CardActions::canGeneratePack() const
{
    return !m_page.busy.value() && !trimmedSpaces(genPackTitle.value()).isEmpty();
}

// `failure` is emptied separately because it may be the sheet's message, which is neither of the
// page's two. `busy` is not tested here: a caller that must not overlap other work tests it first.
void CardActions::start(Task<> action, QProperty<Phrase> &failure)
{
    failure = Phrase();
    m_page.errorMessage = Phrase();
    m_page.infoMessage = Phrase();
    m_page.runToTheEnd(reportingTo(failure, holding(m_page.busy, std::move(action)), {.keepsEarlier = true}));
}

bool CardActions::showsPack() const
{
    return m_page.list.selectedPackDetail.value().has_value();
}

// Two callbacks are needed because a pack lists `Question` and the other two places list
// `QuestionCard`. A new field that both types show has to be set in both callbacks, or the copies
// drift apart.
void CardActions::patchQuestion(const QString &id, const std::function<void(QuestionCard &)> &changeCard,
    const std::function<void(Question &)> &changeQuestion)
{
    StudyList &list = m_page.list;
    list.patchPackQuestion(id, changeQuestion);
    list.questionCardPages.store.patch(id, changeCard);
    // The daily study shows the due copy of the card.
    m_page.due.store.patch(id, changeCard);
}

// The sheets

void CardActions::openNewCardSheet()
{
    m_page.sheetError = Phrase();
    // With both ids empty, `saveCard` creates a card instead of updating one.
    editingFlashcardID = std::nullopt;
    editingQuestionCardID = std::nullopt;
    formQuestion = QString();
    formAnswer = QString();
    formCategory = u"general"_s;
    showCardSheet = true;
}

// The title starts empty each time, but the count stays as last chosen, 8 at first.
void CardActions::openGenerateSetSheet()
{
    m_page.sheetError = Phrase();
    genPackTitle = QString();
    showGenerateSetSheet = true;
}

void CardActions::openEditor(const QuestionCard &card)
{
    m_page.sheetError = Phrase();
    editingFlashcardID = std::nullopt;
    editingQuestionCardID = card.id;
    formQuestion = card.question;
    // The user's own answer comes first, then the original one, then an empty text. An own answer
    // that is present but empty still counts, and hides the original.
    formAnswer = card.myAnswer.value_or(card.originalAnswer.value_or(QString()));
    formCategory = u"personal"_s;
    showCardSheet = true;
}

void CardActions::openEditor(const FlashCard &card)
{
    m_page.sheetError = Phrase();
    // `saveCard` looks at the question card's id first, so one left over from an earlier edit
    // would send this flash card's text to that question card.
    editingQuestionCardID = std::nullopt;
    editingFlashcardID = card.id;
    formQuestion = card.question;
    formAnswer = card.answer;
    formCategory = card.category;
    showCardSheet = true;
}

// The questions

void CardActions::markQuestion(const QString &id, const QString &status)
{
    // The status passed in is the current one, and `mark` gets the new one: a mastered question is
    // sent "review", any other "mastered". `showsPack` is read now, so the confirmation fits the
    // list the user acted on even if another is shown by the time the service answers.
    if (!m_page.busy.value())
        start(mark(id, isMasteredStatus(status) ? u"review"_s : u"mastered"_s, showsPack()), m_page.errorMessage);
}

Task<> CardActions::mark(QString id, QString status, bool ofPack)
{
    co_await m_page.app.api.repository.markQuestion(id, status);
    patchQuestion(
        id, [&](QuestionCard &listed) { listed.status = status; }, [&](Question &listed) { listed.status = status; });
    if (ofPack)
        m_page.infoMessage = text("状态已更新。", "Status updated.");
    else
        m_page.infoMessage = status == u"mastered" ? text("已标为掌握。", "Marked as mastered.")
                                                   : text("已标为待复习。", "Marked for review.");
}

void CardActions::saveQuestionDraft(const QString &id)
{
    start(saveDraft(id, showsPack()), m_page.errorMessage);
}

Task<> CardActions::saveDraft(QString id, bool ofPack)
{
    // The draft is copied once before the wait. The user may type on meanwhile, and the listed
    // copies must get the text that was saved, not the newer one.
    const QString draft = m_page.list.practiceDraft.value();
    co_await m_page.app.api.repository.saveQuestionDraft(id, draft);
    patchQuestion(
        id, [&](QuestionCard &listed) { listed.myAnswer = draft; }, [&](Question &listed) { listed.myAnswer = draft; });
    m_page.infoMessage = ofPack ? text("草稿已保存。", "Draft saved.") : text("回答已保存。", "Answer saved.");
}

void CardActions::evaluateQuestion(const QString &id)
{
    start(evaluate(id), m_page.errorMessage);
}

// Sends the current draft to be judged and merges the result into the listed copies. Fields the
// service leaves empty do not erase what is listed: an empty answer falls back to the draft sent,
// and an empty status or standard answer keeps the earlier value.
Task<> CardActions::evaluate(QString id)
{
    StudyList &list = m_page.list;
    const QString draft = list.practiceDraft.value();
    const AnswerEvaluation result = co_await m_page.app.api.repository.submitAnswer(id, draft);
    list.evaluation = result;
    // The result is stored with its question's id, since the selection may have moved on during
    // the wait.
    list.evaluatedQuestionID = id;
    const QString answer = result.myAnswer.isEmpty() ? draft : result.myAnswer;
    patchQuestion(
        id,
        [&](QuestionCard &listed) {
            listed.myAnswer = answer;
            if (!result.status.isEmpty())
                listed.status = result.status;
        },
        [&](Question &listed) {
            // The pack's question also takes the feedback and the standard answer, which the
            // question card's callback does not set.
            listed.myAnswer = answer;
            listed.aiFeedback = result.aiFeedback;
            if (!result.status.isEmpty())
                listed.status = result.status;
            if (result.standardAnswer && !result.standardAnswer->isEmpty())
                listed.answer = result.standardAnswer;
        });
}

// Flash cards and saved answers

void CardActions::reviewFlashcard(const FlashCard &card, qint64 level)
{
    start(review(card, level), m_page.errorMessage);
}

Task<> CardActions::review(FlashCard card, qint64 level)
{
    co_await m_page.app.api.repository.reviewCard(card.id, level);
    // The call's result is not used, so the listed copy is advanced here: with a review count of 3
    // and `level` 2, it becomes count 4 at mastery level 2.
    m_page.list.flashcardList.store.patch(card.id, [&](FlashCard &listed) {
        listed.masteryLevel = level;
        ++listed.reviewCount;
    });
}

void CardActions::improveFlashcard(const FlashCard &card)
{
    start(improve(card), m_page.errorMessage);
}

Task<> CardActions::improve(FlashCard card)
{
    const FlashCard improved = co_await m_page.app.api.repository.improveCard(card.id);
    // The service returns the whole card, so it replaces the listed one instead of being patched
    // in field by field.
    m_page.list.flashcardList.store.replace(improved);
    m_page.list.answerRevealed = true;
    m_page.infoMessage = text("AI 已优化参考答案。", "Answer improved by AI.");
}

void CardActions::analyzeSavedAnswer(const Answer &answer)
{
    start(analyze(answer), m_page.errorMessage);
}

Task<> CardActions::analyze(Answer answer)
{
    const AnswerAnalysis analysis = co_await m_page.app.api.repository.analyzeAnswer(answer.id);
    // Just the four fields of the analysis change; the answer's own text stays as it is.
    m_page.list.answerList.store.patch(answer.id, [&](Answer &listed) {
        listed.score = analysis.score;
        listed.aiFeedback = analysis.aiFeedback;
        listed.aiImprovedAnswer = analysis.aiImprovedAnswer;
        listed.skillSuggestions = analysis.skillSuggestions;
    });
    m_page.infoMessage = text("AI 深度点评已完成。", "AI analysis completed.");
}

void CardActions::polishInChat(const StudyItem &item)
{
    const QString draft = m_page.list.practiceDraft.value();
    QString question, answer;
    // For a question card an unsaved draft goes before the stored answers. A flash card uses its
    // own answer and ignores the draft. Other kinds of item return without opening the chat.
    if (const auto *card = item.as<QuestionCard>()) {
        question = card->question;
        answer = !draft.isEmpty() ? draft : card->myAnswer.value_or(card->originalAnswer.value_or(QString()));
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
    m_page.app.openChat(std::nullopt, prompt);
}

// The card editor

void CardActions::saveUnifiedCard()
{
    if (canSaveCard())
        start(saveCard(), m_page.sheetError);
}

Task<> CardActions::saveCard()
{
    StudyList &list = m_page.list;
    const QuorvantaRepository &repository = m_page.app.api.repository;
    // The id is copied out of the property, so it stays valid through the waits and after the
    // property is emptied below.
    if (const std::optional<QString> id = editingQuestionCardID.value()) {
        const QuestionCard saved = co_await repository.updateQuestionCard(
            *id, {.question = formQuestion.value(), .myAnswer = formAnswer.value()});
        list.questionCardPages.store.replace(saved);
        // A selection id is the kind's prefix and the item's id: a question card "7" is "qc:7", a
        // flash card "7" is "fc:7". The delete methods compare against the same form, so the
        // prefixes must match there.
        list.selectedItemID = u"qc:"_s + saved.id;
        // The practice field would otherwise keep the text from before the edit.
        list.practiceDraft = saved.myAnswer.value_or(QString());
        showCardSheet = false;
        editingQuestionCardID = std::nullopt;
        // The daily study shows the edit before the library's change reloads the tab.
        co_await m_page.due.reloaded();
        m_page.app.notifyLibraryChanged();
        m_page.infoMessage = text("提问卡已更新。", "Q&A card updated.");
    } else if (const std::optional<QString> cardID = editingFlashcardID.value()) {
        // The card stays with its job: an absent job would detach it.
        const QList<FlashCard> &listed = list.flashcards.value();
        // `listed` and `existing` refer into the live list, which may change during a wait. They
        // are used up before the request starts: `input` holds its own copy of the job id.
        const auto existing = std::ranges::find(listed, *cardID, &FlashCard::id);
        const CardInput input{
            .question = formQuestion.value(),
            .answer = formAnswer.value(),
            .category = formCategory.value(),
            .language = requestLanguageCode(),
            .jobId = existing != listed.end() ? existing->jobId : std::nullopt,
        };
        const FlashCard saved = co_await repository.saveCard(input, cardID);
        list.flashcardList.store.insert(saved);
        list.selectedItemID = u"fc:"_s + saved.id;
        showCardSheet = false;
        m_page.app.notifyLibraryChanged();
        m_page.infoMessage = text("问答卡已更新。", "Q&A card updated.");
    } else {
        const QuestionCard created = co_await repository.createQuestionCard(formQuestion.value(), formAnswer.value());
        // The new card is put in the store before it is selected, so the selection names a card
        // that is already listed.
        list.questionCardPages.store.insert(created, ListEnd::first);
        list.showAllCards();
        list.selectItem(studyItem(created));
        showCardSheet = false;
        m_page.app.notifyLibraryChanged();
        m_page.infoMessage = text("问答卡已创建。", "Q&A card created.");
    }
}

void CardActions::aiGenerateCard()
{
    if (canSaveCard())
        start(generateCard(), m_page.sheetError);
}

// Sends the question alone; an answer typed in the sheet is not used. The result is a flash card,
// whereas saving a new card by hand creates a question card, so it goes into the other store.
Task<> CardActions::generateCard()
{
    StudyList &list = m_page.list;
    const FlashCard created = co_await m_page.app.api.repository.generateCard(formQuestion.value());
    list.flashcardList.store.insert(created);
    list.showAllCards();
    list.selectItem(studyItem(created));
    showCardSheet = false;
    m_page.app.notifyLibraryChanged();
    m_page.infoMessage = text("AI 问答卡已生成。", "AI Q&A card created.");
}

void CardActions::generatePackSet()
{
    if (canGeneratePack())
        start(generatePack(), m_page.sheetError);
}

Task<> CardActions::generatePack()
{
    co_await m_page.app.api.repository.generatePack(genPackTitle.value(), genPackCount.value());
    showGenerateSetSheet = false;
    // `generatePack` gives back nothing that is used here, so the new set reaches the page by
    // loading the lists again.
    co_await m_page.list.loadEverything();
    m_page.app.notifyLibraryChanged();
    m_page.infoMessage = text("专题问答卡已生成。", "Topic Q&A set generated.");
}

// Deleting

void CardActions::deletePendingQuestionCard()
{
    const std::optional<QuestionCard> card = taken(questionCardPendingDelete);
    // A confirmation that arrives while other work holds `busy` starts no deletion.
    if (card && !m_page.busy.value())
        start(deleteQuestionCard(*card), m_page.errorMessage);
}

Task<> CardActions::deleteQuestionCard(QuestionCard card)
{
    StudyList &list = m_page.list;
    co_await m_page.app.api.repository.deleteQuestionCard(card.id);
    list.questionCardPages.store.remove(card.id);
    m_page.due.store.remove(card.id);
    // The selection is cleared just if it still names the deleted card: the user may have chosen
    // another during the request.
    if (list.selectedItemID.value() == u"qc:"_s + card.id)
        list.selectedItemID = std::nullopt;
    // The daily study's figures count the card no more before the library's change reloads the tab.
    co_await m_page.due.reloaded();
    m_page.app.notifyLibraryChanged();
    m_page.infoMessage = text("提问卡已删除。", "Q&A card deleted.");
}

void CardActions::deletePendingFlashcard()
{
    const std::optional<FlashCard> card = taken(flashcardPendingDelete);
    if (card && !m_page.busy.value())
        start(deleteFlashcard(*card), m_page.errorMessage);
}

// Works like `deleteQuestionCard`, but the card is removed from one store and there is no due list
// to reload before the change is announced.
Task<> CardActions::deleteFlashcard(FlashCard card)
{
    StudyList &list = m_page.list;
    co_await m_page.app.api.repository.deleteCard(card.id);
    list.flashcardList.store.remove(card.id);
    if (list.selectedItemID.value() == u"fc:"_s + card.id)
        list.selectedItemID = std::nullopt;
    m_page.app.notifyLibraryChanged();
    m_page.infoMessage = text("问答卡已删除。", "Q&A card deleted.");
}

void CardActions::deletePendingAnswer()
{
    if (const std::optional<Answer> answer = taken(answerPendingDelete))
        start(deleteAnswer(*answer), m_page.errorMessage);
}

Task<> CardActions::deleteAnswer(Answer answer)
{
    StudyList &list = m_page.list;
    co_await m_page.app.api.repository.deleteAnswer(answer.id);
    list.answerList.store.remove(answer.id);
    // The prefix keeps a card with the same id from being deselected.
    if (list.selectedItemID.value() == u"ans:"_s + answer.id)
        list.selectedItemID = std::nullopt;
    m_page.infoMessage = text("回答已删除。", "Answer deleted.");
}
