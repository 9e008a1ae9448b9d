#pragma once

#include "Core/Observation.h"
#include "Core/PagedList.h"
#include "Domain/Job.h"
#include "Services/DesktopAPI/DesktopAPI.h"

#include <QProperty>

/// A signed-in user's jobs (`UserScope::jobs`): the one list that the chat, the live interview, the jobs screen, the
/// recordings and the mock interviews read. A screen that saves or deletes a job tells it here, and `revision` grows
/// with every change of the list, so that what depends on the jobs (the live interview's options, say) can follow.
class UserJobs {
public:
    explicit UserJobs(DesktopAPI &api);

    /// One load at a time: each supersedes the one under way, whose reply is dropped. A save patches `list.store`
    /// through `saved`, `removed` and `patch`, and outranks the reply of a reload that left before it.
    PagedList<Job> list{[this](std::monostate, qint64) { return unpaged(m_api.repository.jobs()); }};
    const QProperty<QList<Job>> &items = list.items();
    /// The list is being loaded.
    QProperty<bool> &loading = list.loading;
    QProperty<qint64> revision{0};
    /// A screen saved or deleted a job.
    Signal<> edited;

    std::optional<Job> find(const QString &id) const { return list.store.find(id); }

    /// Loads the list again. Never fails: the list then stays as it was.
    Task<> refresh();
    /// The same, for callers that do not wait.
    void startRefresh();
    /// The same, for a screen that shows why the list could not be loaded: it fails as the request did. Returns once
    /// the newest load has ended, whoever started it.
    Task<> load();

    /// After a save: replaces the job with the same id where it stands, or lists it first.
    void saved(const Job &job);
    void removed(const QString &id);
    /// Changes the listed job in place, for what only the changing screen shows (a fresh score, a study guide), so
    /// nobody is told of an edit. False if it is not listed.
    bool patch(const QString &id, const std::function<void(Job &)> &change);

    /// Forgets the jobs of a user who left, and drops the load under way.
    void forget();

private:
    DesktopAPI &m_api;
    Subscription m_changes;
};
