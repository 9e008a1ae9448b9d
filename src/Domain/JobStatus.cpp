/*
 * Turns a job status into its text and back, with the switch as the single table for both
 * directions.
 */
#include "Domain/JobStatus.h"

#include "Core/Literals.h"

QString rawValue(JobStatus status)
{
    switch (status) {
    case JobStatus::tracking:
        return u"tracking"_s;
    case JobStatus::preparing:
        return u"preparing"_s;
    case JobStatus::applied:
        return u"applied"_s;
    case JobStatus::interviewing:
        return u"interviewing"_s;
    case JobStatus::offered:
        return u"offered"_s;
    case JobStatus::rejected:
        return u"rejected"_s;
    }
    // Reaching this is undefined behaviour, so a new enumerator needs its case above.
    Q_UNREACHABLE();
}

std::optional<JobStatus> jobStatusFrom(QStringView text)
{
    for (const JobStatus status : allJobStatuses) {
        // The match is case-sensitive: "Applied" gives nothing. A status absent from
        // allJobStatuses is never found.
        if (rawValue(status) == text)
            return status;
    }
    return std::nullopt;
}
