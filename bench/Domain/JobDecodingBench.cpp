/*
 * Times how long JSON decoding takes for a reply of 5,000 jobs, with and without scores. A builder
 * passed in as a function makes each job from its number, and the whole list is encoded once
 * before the clock starts, so building and encoding stay out of the figure. Both runs share that
 * path and report a median over nine decodings.
 */
#include "Core/Json.h"
#include "Domain/Job.h"
#include "support/Measure.h"

namespace {

/// A job as the editor saves it.
Job savedJob(int number)
{
    // The number is padded with zeros to twelve digits, so 42 ends the id in 000000000042 and each
    // id keeps the length of a UUID.
    return {
        .id = u"3f2a77aa-0000-4000-8000-%1"_s.arg(number, 12, 10, QChar('0')),
        .title = "Senior Backend Engineer",
        .company = "Fernway Logistics",
        .location = "上海",
        .url = u"https://jobs.example/postings/%1"_s.arg(number),
        .description =
            u"Design and run the services behind route planning.\n负责调度平台的设计与稳定性。\n"_s.repeated(5),
        .salary = "35k-50k",
        .jobType = "full_time",
        .category = "engineering",
        .jobCode = QString::number(number),
        .status = "interviewing",
        .priority = "high",
        .notes = "Ask about on-call duty.",
        .createdAt = "2026-03-01T09:30:00Z",
        .updatedAt = "2026-03-02T09:30:00Z",
    };
}

Job scoredJob(int number)
{
    // Starting from the plain job makes the scores the only difference between the two
    // measurements.
    Job job = savedJob(number);
    job.scores = JobScores{.rubricVersion = 3, .total = 82.5, .evaluatedAt = "2026-03-02T09:30:00Z"};
    for (const char *key : {"growth", "pay", "team_fit", "location", "skills"})
        job.scores->items.insert(key, {4, "Close to what the user asked for.", "ai", false});
    return job;
}

void measure(const QString &what, Job (*jobNumbered)(int))
{
    QList<Job> jobs;
    for (int number = 0; number < 5000; ++number)
        jobs.append(jobNumbered(number));
    const QByteArray reply = json::encode(jobs);

    // Kept, as a screen would keep them: freeing the jobs is no part of decoding.
    QList<QList<Job>> results;
    const double time = medianMilliseconds(9, [&] { results.append(json::decode<QList<Job>>(reply)); });
    report(u"%1 (%2 MB)"_s.arg(what, QString::number(reply.size() / 1e6, 'f', 1)), time, 50, "ms");
}

} // namespace

SCENARIO(DecodeJobs)
{
    measure("5,000 jobs decode", savedJob);
    measure("5,000 jobs decode, each scored on five dimensions", scoredJob);
}
