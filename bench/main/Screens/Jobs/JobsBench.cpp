#include "Core/Json.h"
#include "Core/Observation.h"
#include "Design/Engine/ScrollArea.h"
#include "Design/Kit.h"
#include "Domain/InterviewRecording.h"
#include "Domain/Job.h"
#include "Screens/Jobs/JobsModel.h"
#include "Screens/Jobs/JobsScreen.h"
#include "support/Measure.h"
#include "support/Painting.h"
#include "support/Streaming.h"
#include "support/Typing.h"
#include "support/Views.h"
#include "support/WorkspaceFixture.h"

#include <QPointer>

using ui::ScrollArea;

namespace {

constexpr int jobCount = 5000;
constexpr int recordingCount = 2000;
// Counted in UTF-8 bytes, not characters: the guide mixes English with Chinese, which takes three
// bytes a character.
constexpr qsizetype guideBytes = 57 * 1024;
constexpr int guidePieces = 600;
constexpr int frameCount = 300;
constexpr int pointsPerFrame = 40;
constexpr double frameMilliseconds = 16;

QList<Job> manyJobs()
{
    QList<Job> jobs;
    for (int number = 0; number < jobCount; ++number) {
        // The remainders vary the cards: job 0 is interviewing and scores 60, job 1 is tracked at
        // the other company and scores 61, and the scores start again at 60 with job 40.
        jobs.append({
            .id = u"job-%1"_s.arg(number),
            .title = u"Senior Backend Engineer %1"_s.arg(number),
            .company = number % 2 ? u"Tidewell Pay"_s : u"汐元支付"_s,
            .location = u"Seattle"_s,
            .url = u"https://tidewell.example/jobs/%1"_s.arg(number),
            .description = u"Own the ledger behind cross-border payments."_s,
            .salary = u"$180k–215k"_s,
            .status = number % 3 ? u"tracking"_s : u"interviewing"_s,
            .priority = u"medium"_s,
            .scores = JobScores{.total = 60 + number % 40},
        });
    }
    return jobs;
}

QString guide()
{
    const QString section = u"### Topic %1\n\nExplain **idempotency keys** and reconciliation. 说明幂等键与对账流程，"_s
                            u"以及多币种结算时的舍入规则。\n\n- What fails first?\n- How is it noticed?\n\n"_s;
    QString text;
    // Whole sections are added until the size is reached, so the guide may end a little above 57
    // KB but never in the middle of a section.
    for (int number = 1; text.toUtf8().size() < guideBytes; ++number)
        text += section.arg(number);
    return text;
}

/// The jobs page without the rest of the window, over a stand-in of its own.
struct JobsPage : WorkspaceFixture {
    // Returns only when the first load of jobs and resumes is over, so that this load does not use
    // up a reply which a scenario scripts afterwards.
    JobsPage()
    {
        model = std::make_shared<JobsModel>(app);
        hold = model->holdForView();
        window.emplace(jobsPage(model.get()).owning(hold), QSize(1180, 760));
        if (!waitUntil([&] { return !model->jobList.loading.value() && !model->resumes.loading.value(); }))
            throw std::runtime_error("The jobs did not load.");
    }

    // Creates the job at the service directly, past the model, so the scenarios load the jobs
    // again before they select it.
    Job addJob()
    {
        const standin::Reply reply = service.call(service.account, "POST", "/api/jobs",
            R"({"title": "Backend Engineer", "company": "Acme", "url": "", "location": null, "description": null,
            "salary": null, "job_type": null, "job_code": null, "status": "tracking", "strategy": null,
            "priority": "medium", "notes": null})");
        return json::decode<Job>(QByteArray::fromStdString(reply.body));
    }

    // The window is declared last and so destroyed first, while the model, which the page was
    // given as a raw pointer, is still alive.
    std::shared_ptr<JobsModel> model;
    std::shared_ptr<const void> hold;
    std::optional<WindowDriver> window;
};

} // namespace

SCENARIO(JobsShowFiveThousandJobs)
{
    const std::string reply = json::encode(manyJobs()).toStdString();
    JobsPage page;
    page.service.replaceNext("GET /api/jobs", standin::Reply::json(reply));
    const auto held = page.service.holdNext("GET /api/jobs");
    page.model->reload();
    if (!waitUntil([&] { return held.reached(); }))
        throw std::runtime_error("The jobs were not asked for.");

    // Started when the decoded jobs reach the list, so the transfer and the decoding stay out of
    // the figure. The reply is held until this observer is in place.
    QElapsedTimer sinceDecoded;
    const Subscription decoded = observe(page.app.user().jobs.items, [&] { sinceDecoded.start(); });
    held.release();
    if (!waitUntil([&] { return page.window->find(u"Senior Backend Engineer 0"_s) != nullptr; }))
        throw std::runtime_error("The jobs were not shown.");
    // Finding the first card is not enough: the events still pending are worked off too before the
    // clock is read.
    ui::settle();
    processPendingEvents();
    report(u"Jobs: 5,000 jobs (%1 MB) shown as cards after their decoded reply"_s.arg(reply.size() >> 20),
        sinceDecoded.nsecsElapsed() / 1e6, 50, "ms");

    // The pointer clears itself if the scroll area is destroyed, which ends the loop early and
    // leads to the throw below instead of a dangling access.
    const QPointer<ScrollArea> area = &largestScrollArea(page.window->window());
    QList<double> frames;
    for (int frame = 0; frame < frameCount && area; ++frame)
        frames.append(untilPainted([&] { area->scrollTo(area->position() + pointsPerFrame); }));
    if (!area)
        throw std::runtime_error("The list went away while it scrolled.");
    report("Jobs: scrolling 5,000 cards, median frame", percentile(frames, 0.5), 8, "ms");
    report("Jobs: scrolling 5,000 cards, p95 frame", percentile(frames, 0.95), 8, "ms");
}

SCENARIO(JobsStreamALongStudyGuide)
{
    const QString text = guide();
    JobsPage page;
    const Job job = page.addJob();
    await(page.model->app.user().jobs.load());
    page.model->select(job.id);
    page.model->detailTab = DetailTab::learning;
    untilPainted([] {});

    const auto stream = page.service.streamNext("POST /api/jobs/*/learning");
    page.model->startLearningStream(job);
    if (!waitUntil([&] { return stream.reached(); }))
        throw std::runtime_error("The guide was not asked for.");

    QPointer<ScrollArea> area;
    double keptAt = 0;
    const StallMeter meter;
    // From a piece leaving the service to the guide painted with it.
    const QList<double> pieces = millisecondsToPaintPieces(text, guidePieces,
        {.send = [&](const QString &part) { stream.send(standin::event("content", json::encode(part).toStdString())); },
            .received = [&] { return page.model->learningDraft.value().size(); },
            .after =
                [&](int piece) {
                    // Once the guide is taller than the window, the reader scrolls into it and stays there.
                    if (piece == guidePieces / 5) {
                        // With 600 pieces this is piece 120, about a fifth of the way through. The
                        // position is read back after a paint, so that the reader's own scroll is
                        // not taken for movement later.
                        area = &largestScrollArea(page.window->window());
                        area->scrollTo(area->position() + 300);
                        untilPainted([] {});
                        keptAt = area->position();
                    }
                    passTime(4ms);
                }});
    stream.send(standin::event("done"));
    stream.release();
    if (!waitUntil([&] { return !page.model->streamingLearning.value(); }))
        throw std::runtime_error("The guide did not end.");
    untilPainted([] {});

    report("Jobs: a study guide piece from the wire to the screen, 57 KB at 4 ms a piece, median",
        percentile(pieces, 0.5), 4, "ms");
    report("Jobs: a study guide piece from the wire to the screen, p99", percentile(pieces, 0.99), 4, "ms");
    report("Jobs: longest stall while the guide streams", meter.longestMilliseconds(), frameMilliseconds, "ms");
    // Near 1, a piece costs as much late in the guide as early; a higher ratio shows the cost
    // growing with the text already there.
    report("Jobs: the last tenth's pieces against the first's", lastTenthOverFirst(pieces), 2, "times");
    report("Jobs: how far the reader's place moved while the guide grew",
        area ? std::abs(area->position() - keptAt) : -1, 0, "points");
}

SCENARIO(JobsSelectAJobAmongTwoThousandRecordings)
{
    JobsPage page;
    const Job job = page.addJob();
    QList<InterviewRecording> recordings;
    // Numbers divisible by 100 belong to the job: 0, 100 and so on to 1900, which makes 20 of the
    // 2,000. The wait below expects exactly that many.
    for (int number = 0; number < recordingCount; ++number) {
        recordings.append({
            .id = u"rec-%1"_s.arg(number),
            .title = u"Round %1"_s.arg(number),
            .filename = u"round-%1.m4a"_s.arg(number),
            .jobId = number % 100 ? std::optional(u"other"_s) : std::optional(job.id),
            .status = u"completed"_s,
            .transcript = u"Speaker 1: Tell me about the ledger. Speaker 2: We kept every posting."_s,
            .createdAt = u"2026-12-01T09:30:00Z"_s,
        });
    }
    const std::string reply = json::encode(recordings).toStdString();
    await(page.model->app.user().jobs.load());
    untilPainted([] {});

    QList<double> longest;
    page.service.replaceNext("GET /api/interview-recordings", standin::Reply::json(reply), 100);
    for (int run = 0; run < 5; ++run) {
        // Deselecting and painting come before the meter starts, so a run measures only the step
        // from no job to this one.
        page.model->select(std::nullopt);
        untilPainted([] {});
        const StallMeter meter;
        page.model->detailTab = DetailTab::links;
        page.model->select(job.id);
        if (!waitUntil([&] { return page.model->detail.value().jobRecordings.size() == recordingCount / 100; }))
            throw std::runtime_error(
                "The recordings were not shown: " + std::to_string(page.model->detail.value().jobRecordings.size())
                + " of " + std::to_string(page.service.requestCount("GET /api/interview-recordings")));
        ui::settle();
        processPendingEvents();
        longest.append(meter.longestMilliseconds());
    }
    // The median of the five runs, so that one slow run does not decide the figure.
    report(u"Jobs: longest stall while a job is selected with 2,000 recordings (%1 KB)"_s.arg(reply.size() >> 10),
        percentile(longest, 0.5), frameMilliseconds, "ms");
}
