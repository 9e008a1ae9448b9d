/*
 * Steps a study session through its fixed queue: submitRating starts grade for the card on show,
 * and each accepted grade moves currentIndex on by one until currentCard has none left. The
 * submitting flag admits one grade at a time. A failed grade leaves index and count alone, so the
 * same card can be graded again.
 */
#include "Screens/QuestionCards/DailyStudy/DailyStudyModel.h"

#include "Core/Phrase.h"
#include "Core/TextRules.h"
#include "Data/QuorvantaRepository.h"
#include "Session/Workspace.h"

DailyStudyModel::DailyStudyModel(Workspace &app, DailyStudySetup setup)
    : SheetModel(app, std::move(setup.dismiss)),
      queue(std::move(setup.queue)),
      stats(setup.stats),
      m_onReviewed(std::move(setup.onReviewed))
{}

std::optional<QuestionCard> DailyStudyModel::currentCard() const
{
    const qsizetype index = currentIndex.value();
    if (index < 0 || index >= queue.size())
        return std::nullopt;
    return queue[index];
}

QString DailyStudyModel::answerText() const
{
    const std::optional<QuestionCard> card = currentCard();
    if (!card)
        return {};
    // An own answer made of blanks alone counts as none and gives way to the original.
    if (card->myAnswer && !trimmed(*card->myAnswer).isEmpty())
        return *card->myAnswer;
    if (card->originalAnswer)
        return *card->originalAnswer;
    return text("（暂无参考回答，建议在详情页补充你的打磨回答）",
        "(No saved answer yet — add your refined answer in card details.)")();
}

void DailyStudyModel::submitRating(qint64 rating)
{
    const std::optional<QuestionCard> card = currentCard();
    if (!card || submitting.value())
        return;
    submitting = true;
    error = Phrase();
    runToTheEnd(grade(*card, rating));
}

// The card is taken by value because the coroutine can outlive the caller's local.
Task<> DailyStudyModel::grade(QuestionCard card, qint64 rating)
{
    try {
        const QuestionCard reviewed = co_await app.api.repository.reviewQuestionCard(card.id, rating);
        if (m_onReviewed)
            m_onReviewed(reviewed);
        completedCount = completedCount.value() + 1;
        // The answer is hidden before the index moves; in the other order the next card would come
        // up with its answer open.
        revealed = false;
        currentIndex = currentIndex.value() + 1;
    } catch (const std::exception &failure) {
        error = phraseOf(failure);
    }
    submitting = false;
}
