#pragma once

#include "Core/TaskSlot.h"
#include "Domain/QuestionCard.h"

#include <QProperty>
#include <optional>

class QuestionCardsModel;

/// The daily study of the Q&A Cards tab: the question cards due, the figures of the day and the sheet that studies
/// them. The service schedules every review.
class DueCards {
public:
    explicit DueCards(QuestionCardsModel &page);

    QProperty<QList<QuestionCard>> cards;
    QProperty<CardStudyStats> stats;
    QProperty<bool> showSheet{false};

    /// Asks for the cards due again. Only the newest request counts; a failure leaves the cards shown.
    void reload();
    /// The same, showing them once `shownAfter` has ended too.
    void reload(Task<> shownAfter);
    /// The same, for a step that goes on once the cards due are in: it ends when they are shown, or when a newer
    /// request has superseded this one, or when it failed.
    Task<> reloaded();
    /// A grade that the daily study sheet had accepted.
    void noteReviewed(const QuestionCard &card);

private:
    Task<> load(std::optional<Task<>> shownAfter);

    QuestionCardsModel &m_page;
    /// Counts the requests, so that only the newest is shown whichever task awaits it.
    quint64 m_requests = 0;
    TaskSlot m_load;
};
