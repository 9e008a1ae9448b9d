#include "Data/Requests.h"
#include "support/WorkspaceFixture.h"

namespace {

constexpr auto listRoute = "GET /api/jobs";
constexpr auto optionsRoute = "/api/interviews/live/options";

struct UserJobsTest : testing::Test, WorkspaceFixture {
    Job addJobOnTheService(const QString &title)
    {
        return await(app.api.repository.saveJob({.title = title, .company = "Larkspur"}, std::nullopt));
    }

    Job listed(const QString &title) const
    {
        return *std::ranges::find(app.user().jobs.items.value(), title, &Job::title);
    }

    QStringList titles() const
    {
        QStringList listed;
        for (const Job &job : app.user().jobs.items.value())
            listed.append(job.title);
        return listed;
    }
};

} // namespace

TEST_F(UserJobsTest, ScreensPatchTheOneListAndTheLiveInterviewFollows)
{
    addJobOnTheService("Backend");
    addJobOnTheService("Platform");
    await(app.user().jobs.refresh());
    ASSERT_EQ(titles().size(), 2);
    const qint64 loaded = app.user().jobs.revision;
    service.forgetRequests();

    const QStringList before = titles();
    const qsizetype platform = before.indexOf("Platform");
    app.user().jobs.saved(await(app.api.repository.saveJob({.title = "Platform, renamed"}, listed("Platform").id)));
    app.user().jobs.saved(addJobOnTheService("Payments"));
    EXPECT_EQ(titles().first(), "Payments");
    EXPECT_EQ(titles().at(platform + 1), "Platform, renamed");
    const QString backend = listed("Backend").id;
    await(app.api.repository.deleteJob(backend));
    app.user().jobs.removed(backend);
    EXPECT_EQ(app.user().jobs.find(backend), std::nullopt);
    EXPECT_EQ(titles().size(), 2);
    EXPECT_EQ(app.user().jobs.revision.value(), loaded + 3);
    ASSERT_EVENTUALLY(service.requestCount(optionsRoute) > 0);

    // A reload that finds the list as it was is no news.
    await(app.user().jobs.refresh());
    const qint64 reloaded = app.user().jobs.revision;
    service.forgetRequests();
    await(app.user().jobs.refresh());
    EXPECT_EQ(app.user().jobs.revision.value(), reloaded);
    EXPECT_EQ(service.requestCount(optionsRoute), 0);
}

TEST_F(UserJobsTest, TheJobsOfAUserWhoLeftAreForgottenAndALateReplyBringsNoneBack)
{
    addJobOnTheService("Backend");
    const std::shared_ptr<UserScope> leaving = app.userScope();
    UserJobs &jobs = leaving->jobs;
    await(jobs.refresh());
    // The list's own load, and a caller's that supersedes it and goes on until the user leaves.
    const standin::HeldReply own = service.holdNext(listRoute);
    jobs.startRefresh();
    ASSERT_EVENTUALLY(own.reached());
    const standin::HeldReply callers = service.holdNext(listRoute);
    const Running<> awaited(jobs.refresh());
    ASSERT_EVENTUALLY(callers.reached());

    app.logout();
    EXPECT_FALSE(app.userScope());
    EXPECT_TRUE(jobs.items.value().isEmpty());
    ASSERT_EVENTUALLY(own.abandoned() && callers.abandoned());
    callers.release();
    ASSERT_EVENTUALLY(awaited.isFinished());
    EXPECT_TRUE(jobs.items.value().isEmpty());
    EXPECT_FALSE(jobs.loading);
}
