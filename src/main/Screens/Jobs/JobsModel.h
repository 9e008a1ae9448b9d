#pragma once

#include "Core/Observation.h"
#include "Core/PagedList.h"
#include "Core/TaskSlot.h"
#include "Domain/InterviewRecording.h"
#include "Domain/Job.h"
#include "Domain/JobCapability.h"
#include "Domain/Knowledge.h"
#include "Domain/Resume.h"
#include "Screens/Shared/ScreenModel.h"

#include <QProperty>

/// The three modes of the jobs page, in the order of its bar.
enum class JobsMode { mine, offers, goal };

/// The tabs of a job's detail, in the order of their bar.
enum class DetailTab { overview, capabilities, learning, links };

/// What the job editor is open for: a job to change, or none for a new one.
struct JobEditorTarget {
    std::optional<Job> job;
    bool operator==(const JobEditorTarget &) const = default;
};

/// The study material of one capability, while its sheet is shown.
struct CapabilityStudyResult {
    JobCapability capability;
    JobCapabilityStudy study;
    bool operator==(const CapabilityStudyResult &) const = default;
};

/// What a job's detail shows beside the job itself. The five lists of one load are stored together.
struct JobDetail {
    QList<JobCapability> capabilities;
    QList<RelatedJob> relatedJobs;
    QList<KnowledgeDoc> linkedDocs;
    QList<KnowledgeDoc> allRootDocs;
    QList<InterviewRecording> jobRecordings;
    /// Why one of the five could not be loaded, which then stands empty; empty when all came.
    Phrase failure;
};

/// The jobs page: the user's tracked jobs, the one that is selected with its detail, and the study guide that streams.
class JobsModel : public ScreenModel {
public:
    static inline const QString allStatuses = u"all"_s;

    explicit JobsModel(Workspace &app);

    QProperty<JobsMode> mode{JobsMode::mine};
    QProperty<std::optional<QString>> selectedJobID;
    /// "all" or the raw value of a status.
    QProperty<QString> statusFilter{allStatuses};
    QProperty<QString> searchText;
    /// Why an action failed. The lists' own failures are `jobList.error` and `resumes.error`.
    QProperty<Phrase> errorMessage;

    QProperty<std::optional<JobEditorTarget>> editorTarget;
    QProperty<std::optional<Job>> jobPendingDelete;
    QProperty<bool> showRubricEditor{false};
    QProperty<std::optional<CapabilityStudyResult>> studyResult;
    /// Commands for the embedded career tools.
    QProperty<int> offersAddTrigger{0};
    QProperty<int> toolsRefreshTrigger{0};

    QProperty<DetailTab> detailTab{DetailTab::overview};
    /// Of the selected job; emptied as soon as another is selected.
    QProperty<JobDetail> detail;
    /// Scoring, generating capabilities or fetching study material.
    QProperty<bool> busyAction{false};

    /// The study guide streamed last, and for which job.
    QProperty<QString> learningDraft;
    QProperty<std::optional<QString>> learningJobID;
    QProperty<bool> streamingLearning{false};

    /// The jobs of the user, `user->jobs`, in the service's order: the list that every screen reads, which this one
    /// loads, patches and shows with its own loading and failure.
    PagedList<Job> &jobList;
    const QProperty<QList<Job>> &jobs() const;
    std::optional<Job> findJob(const QString &id) const;
    QList<Job> filteredJobs() const;
    /// Whether filteredJobs() holds any, found without making the list.
    bool showsAnyJob() const;
    std::optional<Job> selectedJob() const;
    /// The selected job, or an empty one: what the detail's bindings read.
    Job shownJob() const { return selectedJob().value_or(Job()); }
    bool isSelected(const QString &jobID) const { return selectedJobID.value() == jobID; }
    bool isStreamingLearning(const QString &jobID) const;
    /// The guide being streamed for the job, or the one stored with it.
    QString shownLearning(const Job &job) const;

    void reload();
    /// A reload is under way: its two lists, then the selected job's detail asked for again.
    bool isReloading() const { return m_load.isRunning(); }
    void select(const std::optional<QString> &jobID) { selectedJobID = jobID; }
    /// Loads the selected job's detail again after a failure.
    void retryDetail();
    /// The Refresh button: the jobs in My Jobs, the embedded pane otherwise.
    void refresh();
    void openEditor(std::optional<Job> job = {}) { editorTarget = JobEditorTarget{std::move(job)}; }
    /// Puts the job that the editor saved in place, or first, and selects it.
    void noteSaved(const Job &saved);
    std::function<void(const Job &)> savedHandler();
    void deletePendingJob();

    void updateStatus(const Job &job, const QString &status);
    void setApplicationResume(const Job &job, const std::optional<QString> &resumeID);
    void runScore(const Job &job);
    void generateCapabilities(const Job &job);
    void toggleCapability(const Job &job, const JobCapability &capability);
    void openCapabilityStudy(const Job &job, const JobCapability &capability);
    void startLearningStream(const Job &job);
    void linkDoc(const Job &job, const KnowledgeDoc &doc);

    void openInterviewPrompt(const Job &job);
    void openCopilot(const Job &job);
    static QString copilotPrompt(const Job &job);

private:
    Task<> loadJobs();
    void selectionChanged();
    void scheduleLoadDetail(const QString &jobID);
    Task<> loadDetail(QString jobID);
    Task<> deleteJob(Job job);
    Task<> saveStatus(Job job, QString status);
    Task<> saveApplicationResume(Job job, std::optional<QString> resumeID);
    Task<> score(Job job);
    Task<> generate(Job job);
    Task<> toggle(Job job, JobCapability capability);
    Task<> study(Job job, JobCapability capability);
    Task<> streamLearning(QString jobID);
    Task<> showLearningSoon();
    Task<> link(Job job, KnowledgeDoc doc);
    /// Stores a reply about one job's capabilities only while that job is selected.
    void takeCapabilities(const QString &jobID, const QList<JobCapability> &listed);
    void report(const std::exception &failure);
    /// Takes a saved job in place of the listed one; one that is no longer listed stays out.
    void replaceListed(const Job &saved);

    /// The id whose detail is shown, so that a reload of the same job keeps it.
    std::optional<QString> m_detailJobID;
    /// The text of the current stream, which the draft follows at most one turn of the event loop behind.
    QString m_learningText;
    Subscription m_libraryChanges;
    Subscription m_selectionChanges;
    Task<ListPage<Resume>> listResumes() const;

public:
    /// What an application can go with.
    PagedList<Resume> resumes{[this](std::monostate, qint64) { return listResumes(); }};

private:
    TaskSlot m_load;
    TaskSlot m_detailLoad;
    TaskSlot m_learning;
    TaskSlot m_learningShown;
    TaskGroup m_actions;
};
