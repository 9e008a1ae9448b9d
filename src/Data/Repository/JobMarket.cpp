/*
 * Searches the job market, offers the available filters, and turns a market job into one the user
 * follows.
 */
#include "Data/QuorvantaRepository.h"

#include "Data/Endpoint.h"
#include "Domain/Job.h"
#include "Domain/JobMarket.h"

namespace {

struct FollowedJob {
    Job job;
};
BOOST_DESCRIBE_STRUCT(FollowedJob, (), (job))

} // namespace

Task<MarketJobPage> QuorvantaRepository::marketJobs(
    const QString &search, const MarketJobFilters &filters, qint64 offset) const
{
    // Only the offset is sent in every case. With no search text, the city Paris and remoteOnly
    // off, the query holds just the offset and the city. Turning remoteOnly off drops is_remote
    // instead of sending "false", so remote jobs are not excluded.
    const Query query = Query()
                            .with("offset", offset)
                            .withUnlessEmpty("q", search)
                            .withIfPresent("city", filters.city)
                            .withIfPresent("employer_group", filters.employerGroup)
                            .withIfPresent("role_id", filters.roleId)
                            .withIfPresent("job_type", filters.jobType)
                            .withUnlessEmpty("is_remote", filters.remoteOnly ? "true" : "");
    return endpoint("/api/job-market/jobs").query(query).get<MarketJobPage>();
}

Task<MarketJobFacets> QuorvantaRepository::marketJobFacets() const
{
    return endpoint("/api/job-market/filters").get<MarketJobFacets>();
}

Task<MarketJob> QuorvantaRepository::marketJob(const QString &id) const
{
    return endpoint("/api/job-market/jobs").item(id).get<MarketJob>();
}

Task<Job> QuorvantaRepository::collectMarketJob(const QString &id, const QString &ownerID) const
{
    // The reply wraps a Job, the user's own record, and not the MarketJob that was followed.
    return fieldOf(
        endpoint("/api/job-market/jobs").item(id).at("follow").owner(ownerID).post<FollowedJob>(), &FollowedJob::job);
}
