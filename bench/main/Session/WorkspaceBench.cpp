#include "support/Measure.h"
#include "support/WorkspaceFixture.h"

// What the workspace itself costs the main thread once an interview has filled the transcript and the hint list.
SCENARIO(FullInterview)
{
    constexpr int runs = 41;
    const QString speech =
        u"我负责支付系统的架构设计 and cut the settlement time from hours to minutes. "_s.repeated(3);

    WorkspaceFixture fixture;
    fixture.startListening();
    for (int count = 0; count < 400; ++count)
        fixture.say(count % 2, speech);

    const auto hear = [&] {
        fixture.say(interviewerChannel, speech + u"Why?"_s);
        fixture.say(candidateChannel, speech);
    };
    report("Two utterances join 400, with question detection", medianMilliseconds(runs, hear), 2, "ms");
    report("Asking for a hint after 400 utterances", medianMilliseconds(runs, [&] { fixture.app.ask("Why us?"); }), 4,
        "ms");
}

// Half a minute signed in to a service that answers every bearer with 401 but every refresh with new tokens.
SCENARIO(ServiceThatRejectsEveryRefreshedToken)
{
    constexpr auto span = 30s;
    WorkspaceFixture fixture;
    fixture.service.issueDeadAccessTokens();
    fixture.service.forgetRequests();
    const double processorBefore = cpuSeconds();
    fixture.app.startRefresh();
    for (auto waited = 0s; waited < span; waited += 1s)
        await(sleepFor(1s));

    const QString what = u"Every refreshed token rejected, 30 s: "_s;
    report(what + u"refreshes"_s, double(fixture.service.requestCount("POST /api/auth/refresh")), 5, "");
    report(what + u"processor time, with the stand-in's"_s, cpuSeconds() - processorBefore, 0.5, "s");
}
