#include "Session/Jobs/UserJobs.h"

#include "Core/Activity.h"

std::optional<Job> UserJobs::find(const QString &id) const
{
    for (const Job &job : items.value()) {
        if (job.id == id)
            return job;
    }
    return std::nullopt;
}

Task<> UserJobs::refresh()
{
    co_await attempt(load());
}

Task<> UserJobs::load()
{
    const std::optional<QString> asker = m_shared.userID;
    if (!asker)
        co_return;
    const BusyScope busy(loading);
    QList<Job> reply = co_await m_shared.api.repository.jobs();
    if (m_shared.userID.value() == asker)
        replace(std::move(reply));
}

void UserJobs::startRefresh()
{
    m_load.start(refresh());
}

void UserJobs::saved(const Job &job)
{
    QList<Job> jobs = items.value();
    const auto listed = std::ranges::find(jobs, job.id, &Job::id);
    if (listed != jobs.end())
        *listed = job;
    else
        jobs.prepend(job);
    replace(std::move(jobs));
    edited.notify();
}

void UserJobs::removed(const QString &id)
{
    QList<Job> jobs = items.value();
    if (jobs.removeIf([&](const Job &job) { return job.id == id; }) > 0) {
        replace(std::move(jobs));
        edited.notify();
    }
}

bool UserJobs::patch(const QString &id, const std::function<void(Job &)> &change)
{
    QList<Job> jobs = items.value();
    const auto listed = std::ranges::find(jobs, id, &Job::id);
    if (listed == jobs.end())
        return false;
    change(*listed);
    replace(std::move(jobs));
    return true;
}

void UserJobs::forget()
{
    m_load.cancel();
    replace({});
}

void UserJobs::replace(QList<Job> jobs)
{
    if (jobs == items.value())
        return;
    items = std::move(jobs);
    revision = revision + 1;
}
