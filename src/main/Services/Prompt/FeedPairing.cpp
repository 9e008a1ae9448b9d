// The feed's connection to the web interview page.

#include "Services/Prompt/Feed.h"

#include "Core/Clock.h"
#include "Core/Json.h"
#include "Core/Phrase.h"
#include "Core/TextRules.h"
#include "Networking/ServiceEvent.h"
#include "Platform/Http/TransportFailure.h"
#include "Platform/Socket/WebSocket.h"

#include <QRegularExpression>

namespace {

constexpr auto readyTimeout = 20s;

/// One text message from the service. Each hint repeats the whole answer so far.
struct Frame {
    QString type;
    std::optional<QString> question;
    std::optional<QString> answer;
};
BOOST_DESCRIBE_STRUCT(Frame, (), (type, question, answer))

QString reconnectRequired()
{
    return text("请重新配对", "Reconnect required")();
}

bool isPairingCode(const QString &code)
{
    // Anchored, so the whole code must be 32 letters, digits, underscores or hyphens.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(u"[A-Za-z0-9_-]{32}"));
    return pattern.match(code).hasMatch();
}

} // namespace

void Feed::connect(const QString &code)
{
    const QString bareCode = trimmed(code);
    if (!isPairingCode(bareCode)) {
        status = text("请先复制配对码", "Copy pairing code first")();
        return;
    }
    // Reached only with a well-formed code, so a malformed one leaves the current source running.
    stop();
    if (liveSocketURL().scheme() != u"wss") {
        status = text("地址无效", "Invalid URL")();
        return;
    }
    connecting = true;
    status = text("连接中…", "Connecting…")();
    // The two tasks race: becomePaired() cancels the timeout, or giveUpPairing() stops the reader
    // after 20 seconds.
    m_timeout.start(giveUpPairing());
    m_reader.start(pair(bareCode));
}

Task<> Feed::pair(QString code)
{
    try {
        WebSocket socket(liveSocketURL());
        co_await socket.sendText(code);
        // The loop has no exit of its own: it ends by cancellation or by an exception. Frames of
        // other types are ignored.
        for (;;) {
            const auto frame = decodeServiceEvent<Frame>(co_await socket.receiveText());
            if (frame.type == u"ready")
                becomePaired();
            else if (frame.type == u"hint")
                showPairedHint(frame.question.value_or(QString()), frame.answer.value_or(QString()));
        }
    } catch (const TransportFailure &failure) {
        // Comes before the status is set, because stop() writes a status of its own. The same
        // order holds in giveUpPairing().
        stop();
        // Pairing again would meet the same certificate.
        status = failure.isCertificateFault() ? failure.message() : reconnectRequired();
    } catch (const std::exception &) {
        stop();
        status = reconnectRequired();
    }
}

Task<> Feed::giveUpPairing()
{
    co_await sleepFor(readyTimeout);
    stop();
    status = text("连接超时", "Timed out")();
}

void Feed::becomePaired()
{
    m_timeout.cancel();
    connecting = false;
    status = text("已配对", "Paired")();
    connected = true;
    answer = text("等待面试官提问。请在网页上开始转写或输入问题。",
        "Waiting for the interviewer. Start transcribing or enter a question on the web.")();
}

void Feed::showPairedHint(const QString &newQuestion, const QString &newAnswer)
{
    // An answer that extends the shown one is the same text growing: "We" followed by "We use"
    // keeps the revision, while "They" advances it. The first hint after pairing advances it too,
    // as it does not begin with the waiting text.
    if (newQuestion != question.value() || !newAnswer.startsWith(answer.value()))
        revision = revision + 1;
    question = newQuestion;
    answer = newAnswer;
}
