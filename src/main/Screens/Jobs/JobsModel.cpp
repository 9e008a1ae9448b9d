/*
 * Holds the state of the jobs page and carries out its actions against the repository. Writing the
 * selected id, or a change of the library's revision, starts the matching load through an
 * observer, so views need only set a property or call a method. Each action waits for the service
 * first and changes the shared job list or the detail from the reply, so a failed one leaves them
 * as they were. Replies that belong to the detail are checked against the selection after the
 * wait, because the user may have moved on meanwhile.
 */
#include "Screens/Jobs/JobsModel.h"

#include "Core/Activity.h"
#include "Core/Concurrency.h"
#include "Core/Taken.h"
#include "Data/QuorvantaRepository.h"
#include "Domain/StreamEvent.h"
#include "Localisation/DesktopL10n.h"
#include "Screens/Shared/HostCommands.h"
#include "Session/Workspace.h"

#include <algorithm>

namespace {

// A status change sends the whole record, starting from this copy. A field left out here would
// reach the service with its default value instead of the job's own.
JobInput inputOf(const Job &job)
{
    return {
        .title = job.title,
        .company = job.company,
        .url = job.url,
        .location = job.location,
        .description = job.description,
        .salary = job.salary,
        .jobType = job.jobType,
        .jobCode = job.jobCode,
        .status = job.status,
        .strategy = job.strategy,
        .priority = job.priority,
        .notes = job.notes,
    };
}

template <class T> QList<T> orEmpty(std::optional<QList<T>> list)
{
    return list ? std::move(*list) : QList<T>();
}

/// The status chosen and the words searched for.
struct JobFilter {
    QString status, search;

    bool takesAll() const { return status == JobsModel::allStatuses && search.isEmpty(); }

    bool takes(const Job &job) const
    {
        if (status != JobsModel::allStatuses && job.status != status)
            return false;
        if (search.isEmpty())
            return true;
        // Joined with spaces, so a search can run across neighbouring fields: title "Data Analyst"
        // at company "Acme" is found by "analyst acme". The order counts, and "acme analyst" does
        // not match those two.
        const QString words = job.title + u' ' + job.company + u' ' + job.location.value_or(QString());
        return words.contains(search, Qt::CaseInsensitive);
    }
};

} // namespace

JobsModel::JobsModel(Workspace &app)
    : ScreenModel(app),
      jobList(user->jobs.list),
      m_libraryChanges(observe(app.libraryRevision, [this] { reload(); })),
      m_selectionChanges(observe(selectedJobID, [this] { selectionChanged(); }))
{
    // Started from the body, when `resumes` and the task slots, declared after the subscriptions,
    // have been built.
    reload();
}

const QProperty<QList<Job>> &JobsModel::jobs() const
{
    return user->jobs.items;
}

std::optional<Job> JobsModel::findJob(const QString &id) const
{
    return user->jobs.find(id);
}

QList<Job> JobsModel::filteredJobs() const
{
    const QList<Job> &all = jobs().value();
    const JobFilter filter{statusFilter.value(), searchText.value()};
    // Unfiltered, the list is the workspace's own, shared rather than copied job by job.
    if (filter.takesAll())
        return all;
    QList<Job> shown;
    for (const Job &job : all) {
        if (filter.takes(job))
            shown.append(job);
    }
    return shown;
}

bool JobsModel::showsAnyJob() const
{
    const JobFilter filter{statusFilter.value(), searchText.value()};
    return std::ranges::any_of(jobs().value(), [&](const Job &job) { return filter.takes(job); });
}

std::optional<Job> JobsModel::selectedJob() const
{
    const std::optional<QString> id = selectedJobID.value();
    // An id that is not in the list gives no job, so `selectedJobID` can be set while this is
    // empty, for example before the first load has ended.
    return id ? findJob(*id) : std::nullopt;
}

bool JobsModel::isStreamingLearning(const QString &jobID) const
{
    return streamingLearning.value() && learningJobID.value() == jobID;
}

QString JobsModel::shownLearning(const Job &job) const
{
    // Until the first piece of a new stream is shown the draft is empty, and the guide stored with
    // the job stays in view.
    if (learningJobID.value() == job.id && !learningDraft.value().isEmpty())
        return learningDraft;
    return job.learningContent.value_or(QString());
}

void JobsModel::reload()
{
    m_load.start(loadJobs());
}

void JobsModel::refresh()
{
    if (mode.value() == JobsMode::mine)
        reload();
    else
        raise(toolsRefreshTrigger);
}

Task<ListPage<Resume>> JobsModel::listResumes() const
{
    return unpaged(app.api.repository.resumes());
}

Task<> JobsModel::loadJobs()
{
    // The two leave together, and each shows its own failure.
    jobList.reset();
    resumes.reset();
    co_await jobList.firstPage();
    co_await resumes.firstPage();
    // A failed load says nothing about which jobs exist. Going on could take the selected job for
    // a deleted one and drop the selection.
    if (!jobList.error.value().isEmpty())
        co_return;
    // A job is never selected for the user, and one that is gone is no longer selected.
    if (const std::optional<QString> id = selectedJobID.value(); id && !findJob(*id))
        selectedJobID = std::nullopt;
    else if (id)
        scheduleLoadDetail(*id);
}

void JobsModel::retryDetail()
{
    if (const std::optional<QString> id = selectedJobID.value())
        scheduleLoadDetail(*id);
}

void JobsModel::selectionChanged()
{
    // Comes before the id is looked at, so that clearing the selection also stops the load under
    // way.
    m_detailLoad.cancel();
    const std::optional<QString> id = selectedJobID.value();
    // What the previous job showed must not stay in sight, where it could be clicked for this one.
    if (id != m_detailJobID) {
        // The root documents are the same for every job, so they are carried over; the lists of
        // the previous job and its failure are dropped.
        JobDetail emptied;
        emptied.allRootDocs = detail.value().allRootDocs;
        detail = emptied;
        m_detailJobID = id;
    }
    if (id)
        scheduleLoadDetail(*id);
}

void JobsModel::scheduleLoadDetail(const QString &jobID)
{
    m_detailLoad.start(loadDetail(jobID));
}

Task<> JobsModel::loadDetail(QString jobID)
{
    const QuorvantaRepository &repository = app.api.repository;
    Phrase failure;
    // The five requests are awaited together. Each is wrapped so that its failure is noted in
    // `failure` and its list comes back absent, which lets the other four still be shown.
    auto [capabilities, related, linked, rootDocs, recordings] =
        co_await whenAll(noting(&failure, repository.jobCapabilities(jobID)),
            noting(&failure, repository.relatedJobs(jobID)), noting(&failure, repository.jobKnowledge(jobID)),
            noting(&failure, repository.knowledge()), noting(&failure, repository.recordings()));
    if (!isSelected(jobID))
        co_return;
    QList<InterviewRecording> ofJob = orEmpty(std::move(recordings));
    // The recordings are requested without a job id, so those of other jobs are taken out here.
    ofJob.removeIf([&](const InterviewRecording &recording) { return recording.jobId != jobID; });
    m_detailJobID = jobID;
    detail = JobDetail{
        .capabilities = orEmpty(std::move(capabilities)),
        .relatedJobs = orEmpty(std::move(related)),
        .linkedDocs = orEmpty(std::move(linked)),
        .allRootDocs = orEmpty(std::move(rootDocs)),
        .jobRecordings = std::move(ofJob),
        .failure = failure,
    };
}

void JobsModel::noteSaved(const Job &saved)
{
    // The list takes the job before the selection changes, so that whatever reacts to the new id
    // already finds the job.
    user->jobs.saved(saved);
    selectedJobID = saved.id;
    app.notifyLibraryChanged();
}

std::function<void(const Job &)> JobsModel::savedHandler()
{
    // The editor may call this after the model is gone. The weak pointer then yields nothing and
    // the call is ignored; otherwise `alive` keeps the model in being until noteSaved has
    // returned.
    return [model = weak_from_this(), this](const Job &saved) {
        if (const auto alive = model.lock())
            noteSaved(saved);
    };
}

void JobsModel::deletePendingJob()
{
    if (const std::optional<Job> job = taken(jobPendingDelete))
        runToTheEnd(deleteJob(*job));
}

Task<> JobsModel::deleteJob(Job job)
{
    try {
        co_await app.api.repository.deleteJob(job.id);
    } catch (const std::exception &failure) {
        report(failure);
        co_return;
    }
    user->jobs.removed(job.id);
    selectedJobID = std::nullopt;
    app.notifyLibraryChanged();
}

void JobsModel::updateStatus(const Job &job, const QString &status)
{
    runToTheEnd(saveStatus(job, status));
}

Task<> JobsModel::saveStatus(Job job, QString status)
{
    JobInput input = inputOf(job);
    input.status = status;
    try {
        // The listed job is replaced by the service's reply, not by the input, so the old status
        // stays in the list if the save fails.
        replaceListed(co_await app.api.repository.saveJob(input, job.id));
    } catch (const std::exception &failure) {
        report(failure);
    }
}

void JobsModel::setApplicationResume(const Job &job, const std::optional<QString> &resumeID)
{
    runToTheEnd(saveApplicationResume(job, resumeID));
}

Task<> JobsModel::saveApplicationResume(Job job, std::optional<QString> resumeID)
{
    try {
        replaceListed(co_await app.api.repository.selectApplicationResume(job.id, resumeID));
    } catch (const std::exception &failure) {
        report(failure);
        co_return;
    }
    // The live interview offers each job with its resume.
    app.notifyLibraryChanged();
}

void JobsModel::runScore(const Job &job)
{
    // One flag covers scoring, generating capabilities and fetching study material. While one of
    // them runs, a call to start another does nothing.
    if (!busyAction)
        runToTheEnd(score(job));
}

Task<> JobsModel::score(Job job)
{
    // Lives in the coroutine's frame, so it ends with the task on success and on failure alike.
    const BusyScope busy(busyAction);
    try {
        const JobScores scores = co_await app.api.repository.scoreJob(job.id);
        // Only the scores are written. `job` is a copy from before the wait, and storing it whole
        // would undo a status changed in the meantime.
        user->jobs.patch(job.id, [&](Job &listed) { listed.scores = scores; });
    } catch (const std::exception &failure) {
        report(failure);
    }
}

void JobsModel::takeCapabilities(const QString &jobID, const QList<JobCapability> &listed)
{
    // A reply that is dropped here is not lost to the user, since selecting the job again loads
    // its capabilities anew.
    if (isSelected(jobID))
        modify(detail, [&](JobDetail &shown) { shown.capabilities = listed; });
}

void JobsModel::generateCapabilities(const Job &job)
{
    if (!busyAction)
        runToTheEnd(generate(job));
}

Task<> JobsModel::generate(Job job)
{
    const BusyScope busy(busyAction);
    try {
        takeCapabilities(job.id, co_await app.api.repository.generateJobCapabilities(job.id));
    } catch (const std::exception &failure) {
        report(failure);
    }
}

void JobsModel::toggleCapability(const Job &job, const JobCapability &capability)
{
    runToTheEnd(toggle(job, capability));
}

Task<> JobsModel::toggle(Job job, JobCapability capability)
{
    try {
        takeCapabilities(
            job.id, co_await app.api.repository.setJobCapability(job.id, capability.id, !capability.checked));
    } catch (const std::exception &failure) {
        report(failure);
    }
}

void JobsModel::openCapabilityStudy(const Job &job, const JobCapability &capability)
{
    if (!busyAction)
        m_actions.start(study(job, capability));
}

Task<> JobsModel::study(Job job, JobCapability capability)
{
    const BusyScope busy(busyAction);
    try {
        studyResult =
            CapabilityStudyResult{capability, co_await app.api.repository.jobCapabilityStudy(job.id, capability.id)};
    } catch (const std::exception &failure) {
        report(failure);
    }
}

void JobsModel::startLearningStream(const Job &job)
{
    // The old stream and its pending update are stopped before the text is cleared, or pieces of
    // the old guide could end up in the new one.
    m_learning.cancel();
    m_learningShown.cancel();
    learningJobID = job.id;
    m_learningText.clear();
    learningDraft = QString();
    streamingLearning = true;
    m_learning.start(streamLearning(job.id));
}

Task<> JobsModel::streamLearning(QString jobID)
{
    // A stream that a newer one cancels ends at its wait and stores nothing, so only the current one clears the flag.
    try {
        Stream<StreamEvent> events = app.api.repository.learning(jobID);
        while (const std::optional<StreamEvent> event = co_await events.next()) {
            if (event->type != u"content" || !event->data)
                continue;
            if (const std::optional<QString> piece = event->data->string()) {
                m_learningText += *piece;
                // If "Re", "act" and " hooks" arrive within one turn, the first starts the update
                // and the others only lengthen the text, so the draft is written once, as "React
                // hooks".
                if (!m_learningShown.isRunning())
                    m_learningShown.start(showLearningSoon());
            }
        }
        // The last pieces may still be waiting for their turn, so the full text is put in the
        // draft directly before the streaming flag drops.
        m_learningShown.cancel();
        learningDraft = m_learningText;
        user->jobs.patch(jobID, [&](Job &job) { job.learningContent = m_learningText; });
    } catch (const std::exception &failure) {
        m_learningShown.cancel();
        // What arrived before the failure stays readable as the draft, but it is not stored with
        // the job.
        learningDraft = m_learningText;
        report(failure);
    }
    streamingLearning = false;
}

Task<> JobsModel::showLearningSoon()
{
    // Pieces that arrive together are shown together, and the view renders once for them.
    co_await nextTurn();
    learningDraft = m_learningText;
}

void JobsModel::linkDoc(const Job &job, const KnowledgeDoc &doc)
{
    runToTheEnd(link(job, doc));
}

Task<> JobsModel::link(Job job, KnowledgeDoc doc)
{
    try {
        co_await app.api.repository.linkKnowledge(job.id, doc.id);
        // The linked documents are fetched again after the link is made, and the selection is
        // checked only after both waits.
        const QList<KnowledgeDoc> linked = co_await app.api.repository.jobKnowledge(job.id);
        if (isSelected(job.id))
            modify(detail, [&](JobDetail &shown) { shown.linkedDocs = linked; });
    } catch (const std::exception &failure) {
        report(failure);
    }
}

void JobsModel::openInterviewPrompt(const Job &job)
{
    app.openLiveInterview(job.id, job.applicationResumeId);
}

QString JobsModel::copilotPrompt(const Job &job)
{
    const QString subject = job.company + u" - "_s + job.title;
    // The call at the end turns the phrase into plain words at once, so the prompt does not follow
    // a later change of language.
    return text(u"请结合我的简历和「"_s + subject + u"」岗位 JD，帮我分析核心面试考点与准备策略。"_s,
        u"Analyze key interview topics for "_s + subject + u" based on my resume."_s)();
}

void JobsModel::openCopilot(const Job &job)
{
    app.openChat(job.id, copilotPrompt(job));
}

void JobsModel::replaceListed(const Job &saved)
{
    // Without this check, a job deleted while its save was under way would be put back in the
    // list.
    if (findJob(saved.id))
        user->jobs.saved(saved);
}

void JobsModel::report(const std::exception &failure)
{
    errorMessage = phraseOf(failure);
}
