#include "Screens/QuestionCards/DueCards.h"

#include "Core/Activity.h"
#include "Core/Concurrency.h"
#include "Data/QuorvantaRepository.h"
#include "Screens/QuestionCards/QuestionCardsModel.h"
#include "Session/Workspace.h"

namespace {

/// The most cards due that one day's study takes.
constexpr qint64 dueLimit = 30;

} // namespace

DueCards::DueCards(QuestionCardsModel &page) : m_page(page) {}

void DueCards::reload()
{
    m_load.start(load(std::nullopt));
}

void DueCards::reload(Task<> shownAfter)
{
    m_load.start(load(std::move(shownAfter)));
}

Task<> DueCards::reloaded()
{
    reload();
    co_await cleared(loading);
}

Task<> DueCards::load(std::optional<Task<>> shownAfter)
{
    const BusyScope busy(loading);
    const QString recordingID = m_page.list.filterRecordingID.value().value_or(QString());
    using Reply = std::optional<DueQuestionCardsResponse>;
    // Each load runs in the slot, so the one that a newer request supersedes ends at its wait and shows nothing.
    store.beginReload();
    Task<Reply> request = attempt(m_page.app.api.repository.dueQuestionCards(dueLimit, recordingID));
    const Reply due = shownAfter ? std::get<0>(co_await whenAll(std::move(request), std::move(*shownAfter)))
                                 : co_await std::move(request);
    if (due) {
        store.replaceAll(due->items);
        stats = due->stats;
    } else {
        store.endReload();
    }
}

void DueCards::noteReviewed(const QuestionCard &card)
{
    m_page.list.questionCardPages.store.replace(card);
    reload();
}
