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
    const std::optional<QString> asker = m_shared.userID;
    if (!asker)
        co_return;
    const BusyScope busy(loading);
    const auto reply = co_await attempt(m_shared.api.repository.jobs());
    if (reply && m_shared.userID.value() == asker)
        replace(*reply);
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
