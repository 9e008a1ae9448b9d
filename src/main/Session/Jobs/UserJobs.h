#pragma once

#include "Core/Observation.h"
#include "Core/TaskSlot.h"
#include "Domain/Job.h"
#include "Session/SharedState.h"

#include <QProperty>

/// The signed-in user's jobs: the one list that the chat, the live interview and the jobs screen read. A screen that
/// saves or deletes a job tells it here, and `revision` grows with every change of the list, so that what depends on
/// the jobs (the live interview's options, say) can follow.
class UserJobs {
public:
    explicit UserJobs(SharedState &shared) : m_shared(shared) {}

    QProperty<QList<Job>> items;
    QProperty<qint64> revision{0};
    /// The list is being loaded.
    QProperty<bool> loading{false};
    /// A screen saved or deleted a job.
    Signal<> edited;

    std::optional<Job> find(const QString &id) const;

    /// Loads the list again. Never fails: the list then stays as it was. Of overlapping loads only the newest counts,
    /// and a reply for a user who has left counts for nothing.
    Task<> refresh();
    /// The same, for callers that do not wait. It goes on when the caller's screen is left.
    void startRefresh();
    /// The same, for a screen that shows why the list could not be loaded: it fails as the request did.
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
    void replace(QList<Job> jobs);

    SharedState &m_shared;
    TaskSlot m_load;
};
