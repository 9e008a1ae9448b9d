/*
 * Turns each job operation into one HTTP request under "/api/jobs" and names the type that its
 * reply is decoded into. A method builds an endpoint from path steps, adds an owner or a body
 * where needed, and ends in a verb such as get, post or patch. The resulting task or stream is
 * handed back unawaited, so failures reach whoever awaits it. These methods store nothing
 * themselves: a caller keeps the reply or asks again.
 */
#include "Data/QuorvantaRepository.h"

#include "Data/Endpoint.h"
#include "Domain/Job.h"
#include "Domain/JobCapability.h"

Task<QList<Job>> QuorvantaRepository::jobs() const
{
    return endpoint("/api/jobs").get<QList<Job>>();
}

// The optional id travels with the input into save, so one method serves both a job that has an id
// and one that has none. The owner is set on the endpoint, apart from the job's own fields.
Task<Job> QuorvantaRepository::saveJob(const JobInput &input, const OptionalText &id, const OptionalText &ownerID) const
{
    return endpoint("/api/jobs").owner(ownerID).save<Job>(input, id);
}

Task<> QuorvantaRepository::deleteJob(const QString &id) const
{
    return endpoint("/api/jobs").item(id).remove();
}

Task<QList<JobCapability>> QuorvantaRepository::jobCapabilities(const QString &jobID) const
{
    return endpoint("/api/jobs").item(jobID).at("capabilities").get<QList<JobCapability>>();
}

// Uses the same path as jobCapabilities and differs by its verb: a post with no fields here, a get
// there. Both decode a list, so callers can treat the two replies alike.
Task<QList<JobCapability>> QuorvantaRepository::generateJobCapabilities(const QString &jobID) const
{
    return endpoint("/api/jobs").item(jobID).at("capabilities").post<QList<JobCapability>>(Fields{});
}

Task<QList<JobCapability>> QuorvantaRepository::setJobCapability(
    const QString &jobID, const QString &capabilityID, bool checked) const
{
    // The path names the capability, so the body needs just the new state. The reply is a list,
    // not the one capability that was changed.
    const Fields body{{"checked", checked}};
    return endpoint("/api/jobs").item(jobID).at("capabilities").item(capabilityID).patch<QList<JobCapability>>(body);
}

Task<JobCapabilityStudy> QuorvantaRepository::jobCapabilityStudy(
    const QString &jobID, const QString &capabilityID) const
{
    return endpoint("/api/jobs")
        .item(jobID)
        .at("capabilities")
        .item(capabilityID)
        .at("study")
        .post<JobCapabilityStudy>(Fields{});
}

Task<QList<RelatedJob>> QuorvantaRepository::relatedJobs(const QString &jobID) const
{
    return endpoint("/api/jobs").item(jobID).at("related").get<QList<RelatedJob>>();
}

Task<Job> QuorvantaRepository::selectApplicationResume(const QString &jobID, const OptionalText &resumeID) const
{
    // The key is sent in both cases: a missing resumeID becomes a default JSONValue instead of
    // being left out. Both arms must be a JSONValue for the conditional to have one type.
    const Fields body{{"resume_id", resumeID ? JSONValue(*resumeID) : JSONValue()}};
    return endpoint("/api/jobs").item(jobID).at("application-resume").patch<Job>(body);
}

Task<ParsedJob> QuorvantaRepository::parseJob(const QString &content, const OptionalText &ownerID) const
{
    // Gives a ParsedJob, not a Job. Keeping the result takes a separate saveJob call with a
    // JobInput.
    return endpoint("/api/jobs/parse").owner(ownerID).post<ParsedJob>(Fields{{"content", content}});
}

Task<ParsedJob> QuorvantaRepository::parseJobImage(const QByteArray &jpeg, const OptionalText &ownerID) const
{
    // The name and media type are fixed and the bytes go out as given, so callers must pass JPEG
    // data.
    return endpoint("/api/jobs/parse-image").owner(ownerID).upload<ParsedJob>(jpeg, "job.jpg", "image/jpeg");
}

Task<JobScores> QuorvantaRepository::scoreJob(const QString &jobID) const
{
    return endpoint("/api/jobs").item(jobID).at("score").post<JobScores>(Fields{});
}

Task<JobScores> QuorvantaRepository::setScore(
    const QString &jobID, const QString &key, double score, const QString &reason) const
{
    // The key travels in the body, not in the path, and the reply has the same type as that of
    // scoreJob.
    const Fields body{{"key", key}, {"score", score}, {"reason", reason}};
    return endpoint("/api/jobs").item(jobID).at("score-item").patch<JobScores>(body);
}

Task<ScoringRubric> QuorvantaRepository::rubric() const
{
    return endpoint("/api/jobs/rubric").get<ScoringRubric>();
}

Task<ScoringRubric> QuorvantaRepository::saveRubric(const ScoringRubric &rubric) const
{
    // The rubric is the whole body, with no id beside it, so a caller edits the one from rubric()
    // and sends it back complete.
    return endpoint("/api/jobs/rubric").put<ScoringRubric>(rubric);
}

Stream<StreamEvent> QuorvantaRepository::learning(const QString &jobID) const
{
    return endpoint("/api/jobs").item(jobID).at("learning").stream(Fields{});
}
