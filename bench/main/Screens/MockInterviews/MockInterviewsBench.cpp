#include "Core/Json.h"
#include "Domain/MockInterview.h"
#include "Screens/MockInterviews/MockInterviewsModel.h"
#include "Screens/MockInterviews/MockInterviewsScreen.h"
#include "support/ApplicationFixture.h"
#include "support/Measure.h"
#include "support/Streaming.h"
#include "support/Typing.h"
#include "support/Views.h"

namespace {

constexpr int sessionCount = 1000;
constexpr qsizetype replyBytes = 57 * 1024;
constexpr int pieceCount = 600;
constexpr int piecesPerKey = 6;
constexpr double frameMilliseconds = 16;
constexpr auto listRoute = "GET /api/interviews";
constexpr auto streamRoute = "POST /api/interviews/*/stream";

// Both %1 take the same number, since one arg() call replaces each occurrence of the lowest
// marker. Heading, bold text, list, code block and Chinese make the page lay out several kinds of
// text.
const QString section = R"(### Follow-up %1

Tell me about a time the **numbers** disagreed with the plan. 说说数据和计划不一致的一次经历。

- What did you measure first, and why that?
- Who did you tell, and when?

```sql
select count(*) from payments where attempt = %1;
```

)";

// The run number goes into each role, so that the list of one run can be told from that of the run
// before. Every third session is completed and scored: number 3 gets 73, number 30 gets 70.
standin::Reply manySessions(int run)
{
    QList<InterviewSession> sessions;
    for (int number = 1; number <= sessionCount; ++number) {
        sessions.append({
            .id = QString::number(number),
            .type = u"technical"_s,
            .role = u"round-%1-%2"_s.arg(run).arg(number),
            .status = number % 3 == 0 ? u"completed"_s : u"in_progress"_s,
            .score = number % 3 == 0 ? std::optional<double>(70 + number % 30) : std::nullopt,
            .createdAt = u"2025-03-14T09:30:00Z"_s,
        });
    }
    return standin::Reply::json(json::encode(sessions).toStdString());
}

struct MockPage : ApplicationFixture {
    MockPage() { app.section = WorkspaceSection::interviews; }

    /// Gives the time from the service's reply to the painted list.
    double showSessions()
    {
        // The counter is raised first, so run 1 waits for "round-1-1", a text that the list still
        // on screen cannot contain.
        const QString first = u"round-%1-1"_s.arg(++m_runs);
        // The reply is encoded and the hold is set before the click, so that neither the encoding
        // nor the request falls into the measured time.
        service.replaceNext(listRoute, manySessions(m_runs));
        const auto reply = service.holdNext(listRoute);
        window.click("Refresh");
        if (!waitUntil([&] { return reply.reached(); }))
            throw std::runtime_error("The sessions were not asked for.");
        return millisecondsOf([&] {
            reply.release();
            if (!waitUntil([&] { return window.find(first) != nullptr; }))
                throw std::runtime_error("The sessions were not shown.");
            // Finding the row shows that it exists, not that it is painted; the pending events are
            // run inside the measurement to include that.
            processPendingEvents();
        });
    }

private:
    int m_runs = 0;
};

/// The page over a model of the scenario's own, with one session open.
struct OpenSession : WorkspaceFixture {
    OpenSession()
    {
        const standin::Reply created = service.call(service.account, "POST", "/api/interviews",
            R"({"type": "technical", "persona": "strict", "role": "business", "language": "en", "job_id": null,
            "resume_id": null, "custom_prompt": null, "cross_function": null})");
        const auto session = json::decode<InterviewSession>(QByteArray::fromStdString(created.body));
        model = std::make_shared<MockInterviewsModel>(app);
        hold = model->holdForView();
        window.emplace(mockInterviewsPage(model.get()).owning(hold), QSize(1180, 760));
        if (!waitUntil([&] { return !model->loading.value(); }))
            throw std::runtime_error("The sessions did not load.");
        // Opened only after the list has loaded. The enabled "Complete & Review" button is then
        // the sign that the session is ready for an answer.
        model->open(session.id);
        if (!waitUntil([&] { return window->isEnabled("Complete & Review"); }))
            throw std::runtime_error("The session did not open.");
    }

    /// How much of the interviewer's reply is shown.
    qsizetype replyLength() const
    {
        // Only a last message from the assistant counts. While the user's answer stands last the
        // length is 0, so an earlier message of the interviewer is not taken for the streamed
        // reply.
        const QList<InterviewMessage> shown = model->messages.value();
        return shown.isEmpty() || shown.last().role != u"assistant" ? 0 : shown.last().content.size();
    }

    // The order matters at the end: the window is destroyed first, then the hold, then the model
    // that the page points to.
    std::shared_ptr<MockInterviewsModel> model;
    std::shared_ptr<const void> hold;
    std::optional<WindowDriver> window;
};

} // namespace

SCENARIO(MockInterviewsListManySessions)
{
    MockPage page;
    // The page's own first load has to be over, or it could take the reply that showSessions()
    // prepares for its refresh.
    if (!waitUntil([&] { return page.window.shows("No Mock Interviews"); }))
        throw std::runtime_error("The page did not load.");
    report("Mock interviews: 1,000 sessions shown after their reply, first time", page.showSessions(), 50, "ms");
    QList<double> shown;
    for (int run = 0; run < 9; ++run)
        shown.append(page.showSessions());
    report("Mock interviews: 1,000 sessions shown after their reply, median", percentile(shown, 0.5), 50, "ms");
}

SCENARIO(MockInterviewsStreamALongReply)
{
    QString reply;
    // The limit is 57 * 1024 = 58,368 bytes in UTF-8, not characters. It is tested before a
    // section is added, so the reply ends less than one section above it.
    for (int number = 1; reply.toUtf8().size() < replyBytes; ++number)
        reply += section.arg(number);

    OpenSession page;
    const auto stream = page.service.streamNext(streamRoute);
    page.window->fill("Type your answer and press Return…", "I would shard by account.");
    page.window->press(Qt::Key_Return);
    if (!waitUntil([&] { return stream.reached(); }))
        throw std::runtime_error("The answer was not sent.");

    const StallMeter meter;
    QList<double> echoes;
    qsizetype gapsAtLastTenth = 0;
    const QList<double> pieces = millisecondsToPaintPieces(reply, pieceCount,
        {.send = [&](const QString &part) { stream.send(standin::event("content", json::encode(part).toStdString())); },
            .received = [&] { return page.replyLength(); },
            .after =
                [&](int piece) {
                    // Time passes between pieces so that they arrive at a steady pace, and every
                    // sixth piece is followed by a key: 100 keys over 600 pieces.
                    passTime(4ms);
                    if (piece % piecesPerKey == 0)
                        echoes.append(millisecondsToEchoKey());
                    // At piece 540 the number of gaps so far is noted; the gaps from that index on
                    // belong to the last tenth.
                    if (piece == pieceCount * 9 / 10)
                        gapsAtLastTenth = meter.gaps().size();
                }});
    // Copied before the stream is ended, so that what the page does on "done" is not counted as a
    // stall of the streaming.
    const QList<double> gaps = meter.gaps();
    stream.send(standin::event("done"));
    stream.release();
    if (!waitUntil([&] { return !page.model->streaming.value(); }))
        throw std::runtime_error("The reply did not end.");

    report("Mock interviews: longest stall while 57 KB stream in at 4 ms a piece", percentile(gaps, 1),
        frameMilliseconds * 2, "ms");
    report("Mock interviews: a frame while they stream, p99", percentile(gaps, 0.99), frameMilliseconds, "ms");
    report("Mock interviews: a frame in the last tenth, p99", percentile(gaps.sliced(gapsAtLastTenth), 0.99),
        frameMilliseconds, "ms");
    report(
        "Mock interviews: a key in the answer field meanwhile, p99", percentile(echoes, 0.99), frameMilliseconds, "ms");
    report("Mock interviews: a piece from the wire to the screen, median", percentile(pieces, 0.5), 4, "ms");
    report("Mock interviews: a piece from the wire to the screen, p99", percentile(pieces, 0.99), 4, "ms");
    // As flat as the chat's.
    report("Mock interviews: the last tenth's pieces against the first's", lastTenthOverFirst(pieces), 1.5, "times");
}
