#pragma once

#include "Domain/QuestionCard.h"
#include "Screens/Shared/SheetModel.h"

#include <QProperty>

/// What the daily study is given when it opens: the cards due then, and the figures of the day.
struct DailyStudySetup {
    QList<QuestionCard> queue;
    CardStudyStats stats;
    /// Told of each grade that the service accepted, with the card as the service returned it.
    std::function<void(const QuestionCard &)> onReviewed;
    std::function<void()> dismiss;
};

/// The due cards, one at a time: reveal the answer, grade the recall. The service schedules the next review.
class DailyStudyModel : public SheetModel {
public:
    DailyStudyModel(Workspace &app, DailyStudySetup setup);

    const QList<QuestionCard> queue;
    const CardStudyStats stats;

    QProperty<qsizetype> currentIndex{0};
    QProperty<bool> revealed{false};
    QProperty<bool> submitting{false};
    QProperty<qsizetype> completedCount{0};
    QProperty<Phrase> error;

    /// None once every card was graded.
    std::optional<QuestionCard> currentCard() const;
    /// What the answer card shows: the user's own answer, else the original one, else a hint to write one.
    QString answerText() const;

    void reveal() { revealed = true; }
    /// Sends one of the ratings 0, 2, 4 and 5 for the card on show. A grade in flight is seen to its end.
    void submitRating(qint64 rating);

private:
    Task<> grade(QuestionCard card, qint64 rating);

    const std::function<void(const QuestionCard &)> m_onReviewed;
};
