#include "Core/Json.h"
#include "Domain/Job.h"
#include "support/Measure.h"

namespace {

/// A job that has been worked on: every field but the study guide is set, and it is scored on five dimensions.
Job trackedJob(int number)
{
    JobScores scores{.rubricVersion = 3, .total = 82.5, .evaluatedAt = "2026-03-02T09:30:00Z"};
    for (const char *key : {"growth", "pay", "team_fit", "location", "skills"})
        scores.items.insert(key, {4, "Close to what the user asked for.", "ai", false});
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
        .business = "platform",
        .jobCode = QString::number(number),
        .applicationResumeId = "3f2a77aa-0000-4000-8000-000000000001",
        .status = "interviewing",
        .strategy = "Referral first",
        .priority = "high",
        .notes = "Ask about on-call duty.",
        .scores = scores,
        .createdAt = "2026-03-01T09:30:00Z",
        .updatedAt = "2026-03-02T09:30:00Z",
    };
}

} // namespace

SCENARIO(DecodeJobs)
{
    QList<Job> jobs;
    for (int number = 0; number < 5000; ++number)
        jobs.append(trackedJob(number));
    const QByteArray reply = json::encode(jobs);

    const double time = medianMilliseconds(9, [&] { benchmark::DoNotOptimize(json::decode<QList<Job>>(reply)); });
    report(u"5,000 jobs decode (%1 MB)"_s.arg(reply.size() / 1e6, 0, 'f', 1), time, 50, "ms");
}
