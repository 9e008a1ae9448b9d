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
