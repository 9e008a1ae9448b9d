/*
 * Keeps one user's jobs in step with the service and with local edits. An observer of the store
 * raises `revision`; `saved` and `removed` also send `edited`, which `patch` does not.
 */
#include "Session/Jobs/UserJobs.h"

#include "Core/Failure.h"

UserJobs::UserJobs(DesktopAPI &api)
    : m_api(api), m_changes(observe(list.store.items, [this] { revision = revision + 1; }))
{}

Task<> UserJobs::refresh()
{
    co_await attempt(load());
}

Task<> UserJobs::load()
{
    list.reset();
    co_await list.firstPage();
    // `firstPage` leaves its failure in `list.error`; thrown here, it reaches `load`'s callers,
    // while `refresh` absorbs it.
    if (const Phrase failure = list.error; !failure.isEmpty())
        throw Failure(failure);
}

void UserJobs::startRefresh()
{
    list.reset();
}

void UserJobs::saved(const Job &job)
{
    list.store.insert(job);
    edited.notify();
}

void UserJobs::removed(const QString &id)
{
    if (list.store.contains(id)) {
        list.store.remove(id);
        edited.notify();
    }
}

bool UserJobs::patch(const QString &id, const std::function<void(Job &)> &change)
{
    return list.store.patch(id, change);
}

void UserJobs::forget()
{
    list.clear();
}
