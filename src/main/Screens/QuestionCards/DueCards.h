#pragma once

#include "Core/KeyedStore.h"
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

    /// What is reviewed or removed during a reload outranks its reply.
    KeyedStore<QuestionCard> store;
    const QProperty<QList<QuestionCard>> &cards = store.items;
    QProperty<CardStudyStats> stats;
    QProperty<bool> showSheet{false};

    /// The cards due are being asked for.
    QProperty<bool> loading{false};

    /// Asks for the cards due again, superseding the request under way, whose reply is then dropped; a failure leaves
    /// the cards shown.
    void reload();
    /// The same, showing them once `shownAfter` has ended too.
    void reload(Task<> shownAfter);
    /// The same, for a step that goes on once the cards due are in: it ends once no request is under way, whether
    /// the newest was shown or failed.
    Task<> reloaded();
    /// A grade that the daily study sheet had accepted.
    void noteReviewed(const QuestionCard &card);

private:
    Task<> load(std::optional<Task<>> shownAfter);

    QuestionCardsModel &m_page;
    TaskSlot m_load;
};
