#include "Core/Json.h"
#include "support/ApplicationFixture.h"
#include "support/Measure.h"
#include "support/Typing.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

constexpr int messageCount = 1000;
constexpr qsizetype answerBytes = 57 * 1024;
constexpr int pieces = 600;
constexpr int piecesPerKey = 6;
constexpr double frameMilliseconds = 16;

const QString section = R"(## Point %1

Name the **trade-off** before the interviewer asks for it. 先确认**目标**，再讨论令牌桶与滑动窗口的取舍。

- Keep one `bucket` a caller, refilled lazily when request %1 arrives
- Say what happens when the store is down

| Approach | Memory |
|---|---|
| Token bucket | constant |

```python
tokens = min(limit, tokens + elapsed * %1)
```

)";

// Odd numbers are questions and even ones answers, so the conversation has 500 of each and ends on
// an answer. Each answer repeats its section three times.
standin::Reply longConversation()
{
    QList<ChatMessage> messages;
    for (int number = 1; number <= messageCount; ++number) {
        const bool isQuestion = number % 2 == 1;
        messages.append({
            .id = QString::number(number),
            .role = isQuestion ? u"user"_s : u"assistant"_s,
            .content = isQuestion ? u"How would I explain point %1?"_s.arg(number) : section.arg(number).repeated(3),
        });
    }
    return standin::Reply::json(json::encode(messages).toStdString());
}

/// The main window on a conversation of 1,000 messages.
struct LongChat : ApplicationFixture {
    /// Gives the time from the service's reply to the painted transcript.
    double open()
    {
        const std::string route = "GET /api/chat/conversations/*/messages";
        // The reply is set and then held, so the clock can start at its release rather than at the
        // request. Both must come before the conversation is selected.
        service.replaceNext(route, longConversation());
        const auto reply = service.holdNext(route);
        app.selectConversation(newUUID());
        // Besides the request, this waits for the loading label. On later calls the former
        // transcript had a Regenerate button too, and the wait below could find that one at once.
        if (!waitUntil([&] { return reply.reached() && window.find("Loading conversation"); }))
            throw std::runtime_error("The conversation was not asked for.");
        return millisecondsOf([&] {
            reply.release();
            if (!waitUntil([&] { return window.find("Regenerate") != nullptr; }))
                throw std::runtime_error("The conversation did not open.");
            // The button can exist before it is painted, so the remaining events are processed
            // while the clock still runs.
            processPendingEvents();
        });
    }
};

} // namespace

SCENARIO(ChatOpensALongConversation)
{
    LongChat chat;
    // The first opening has its own figure, since it also pays for whatever the application sets
    // up once. The nine that follow reuse the same window, each with a new conversation id.
    report("Chat: 1,000 messages painted after their reply, first time", chat.open(), 150, "ms");
    QList<double> openings;
    for (int run = 0; run < 9; ++run)
        openings.append(chat.open());
    report("Chat: 1,000 messages painted after their reply, median", percentile(openings, 0.5), 150, "ms");

    QList<double> echoes;
    for (int key = 0; key < 100; ++key)
        echoes.append(millisecondsToEchoKey(Qt::Key_A, u"a"_s));
    report("Chat: a key in the composer under them, p99", percentile(echoes, 0.99), frameMilliseconds, "ms");
}

SCENARIO(ChatStreamsIntoALongConversation)
{
    QString answer;
    for (int number = 1; answer.toUtf8().size() < answerBytes; ++number)
        answer += section.arg(number);

    LongChat chat;
    chat.open();
    // The stream must be in place before the click, which sends the request that it answers.
    const auto reply = chat.service.streamNext("POST /api/chat/stream");
    chat.window.click("Regenerate");
    // The composer takes no text while an answer streams, so the keys go to the title.
    chat.window.click("Rename Chat");

    // Started after the clicks, so that opening the conversation and the title field adds no gaps.
    const StallMeter meter;
    QList<double> echoes;
    for (qsizetype piece = 0, sent = 0; piece < pieces; ++piece) {
        // Ends are computed from the whole length, so rounding loses nothing and the slices join
        // without gap or overlap. An answer of 58,000 characters is cut at 96, then 193, and
        // finally at 58,000.
        const qsizetype end = answer.size() * (piece + 1) / pieces;
        reply.send(standin::event("content", json::encode(answer.sliced(sent, end - sent)).toStdString()));
        sent = end;
        passTime(16ms);
        // Every sixth piece is followed by a key, which makes 100 keys over the 600 pieces.
        if (piece % piecesPerKey == 0)
            echoes.append(millisecondsToEchoKey(Qt::Key_A, u"a"_s));
    }
    const QList<double> gaps = meter.gaps();
    // A run of as many letters as there were keys shows that they reached the title; without it
    // the echo times would mean nothing.
    if (!chat.window.shows(QString(echoes.size(), u'a')))
        throw std::runtime_error("The keys did not arrive.");

    // Most gaps are those of an idle loop: the frames are the longest of them, one for each piece.
    const double shareAboveP99 = 0.01 * pieces / double(gaps.size());
    // One percent of 600 pieces is six gaps. If the meter saw 12,000 gaps, the share is 0.0005 and
    // the percentile taken is 0.9995, which leaves the six longest above it.
    report("Chat: a frame while 57 KB stream in, p99", percentile(gaps, 1 - shareAboveP99), frameMilliseconds, "ms");
    report("Chat: a key meanwhile, p99", percentile(echoes, 0.99), frameMilliseconds, "ms");
}

SCENARIO(ChatTakesAnAnswerAllAtOnce)
{
    constexpr int words = 5000;
    std::string events;
    // Every fiftieth word ends a paragraph, giving 100 paragraphs. In the raw strings \n stays a
    // JSON escape; real line breaks there would end the event early.
    for (int word = 1; word <= words; ++word)
        events += standin::event("content", word % 50 == 0 ? R"("end.\n\n")" : R"("word ")");

    LongChat chat;
    chat.open();
    const auto reply = chat.service.streamNext("POST /api/chat/stream");
    chat.window.click("Regenerate");
    // Opening the chat may already have asked for the conversations. Clearing the record makes the
    // count below start at zero, so that only a later request for them ends the wait.
    chat.service.forgetRequests();

    const StallMeter meter;
    // All events and the closing one go out in a single send, so the client gets no pause between
    // pieces from the sender.
    reply.send(events + standin::event("done"));
    if (!waitUntil([&] { return chat.service.requestCount("GET /api/chat/conversations") > 0; }))
        throw std::runtime_error("The answer did not end.");
    report("Chat: longest stall when 5,000 pieces arrive together", meter.longestMilliseconds(), 50, "ms");
}

// A word with nowhere to break, as a broken service may send it, on each road of the chat: a conversation's title, a
// stored answer and a streamed one. The window must answer a click within a second all the while.
SCENARIO(ChatHoldsOneLongWord)
{
    // One byte a letter in UTF-8, so 1,048,576 letters are 1 MiB.
    const QString word(1 << 20, u'a');
    const QString id = newUUID();
    ApplicationFixture chat;
    const QList<Conversation> listed = {{.id = id, .title = word, .type = u"chat"_s}};
    chat.service.replaceNext("GET /api/chat/conversations", standin::Reply::json(json::encode(listed).toStdString()));
    // Held outside the lambda because the refresh must start inside the measured action and stay
    // alive while the wait asks whether it has finished.
    std::optional<Running<>> refresh;
    report("Chat: a title of one word of 1 MiB listed, longest stall",
        longestStall([&] { refresh.emplace(chat.app.user().conversations.refresh()); },
            [&] { return refresh->isFinished() && chat.window.shows(u"aaaa"_s); }),
        1000, "ms");

    const QList<ChatMessage> messages = {{.id = u"1"_s, .role = u"user"_s, .content = u"Why us?"_s},
        {.id = u"2"_s, .role = u"assistant"_s, .content = word}};
    chat.service.replaceNext(
        "GET /api/chat/conversations/*/messages", standin::Reply::json(json::encode(messages).toStdString()));
    // Selecting the id listed above puts the long title and the long answer on screen together.
    report("Chat: a stored answer of one word of 1 MiB opened under that title, longest stall",
        longestStall([&] { chat.app.selectConversation(id); }, [&] { return chat.window.find("Regenerate"); }), 1000,
        "ms");

    const auto reply = chat.service.streamNext("POST /api/chat/stream");
    // Cleared after the opening and before the click, so that the request counted at the end is
    // one made during this measurement.
    chat.service.forgetRequests();
    report("Chat: an answer of one word of 1 MiB streamed in pieces of 32 KiB, longest stall",
        longestStall(
            [&] {
                chat.window.click("Regenerate");
                constexpr qsizetype piece = 32 * 1024;
                // The word divides into exactly 32 pieces, so the fixed slice length never runs
                // past its end. Another word length would need a shorter last slice.
                for (qsizetype sent = 0; sent < word.size(); sent += piece) {
                    reply.send(standin::event("content", json::encode(word.sliced(sent, piece)).toStdString()));
                    passTime(16ms);
                }
                reply.send(standin::event("done"));
            },
            [&] { return chat.service.requestCount("GET /api/chat/conversations") > 0; }),
        1000, "ms");
}
