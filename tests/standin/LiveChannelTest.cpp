/*
 * Plays a scripted interview over real WebSockets and checks what the service says, when it says
 * it and with which code it closes. Each test gets a ticket over HTTP and hands it to a Client,
 * which presents it as the first text message; binary sound frames follow. Client turns the events
 * into state that the tests poll, so the event loop has to turn before an assertion can see a
 * change.
 */
#include "Wire.h"

#include <QtWebSockets/QWebSocket>

using standin::ScriptLine;
using testing::ElementsAre;

namespace {

QByteArray frame(char channel, bool loud)
{
    return channel + QByteArray(6400, loud ? '\x20' : '\0');
}

std::string ticket(StandinFixture &service, const std::string &mode)
{
    return plain(parsed(service.call(service.account, "POST", "/api/interviews/live/ticket/" + mode, "{}"))["code"]);
}

/// Connects and presents a code. It keeps the final speech as "channel/speaker/text".
struct Client {
    Client(const StandinFixture &service, const std::string &code)
    {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString &message) {
            const QJsonDocument event = QJsonDocument::fromJson(message.toUtf8());
            ready = ready || event["type"] == "ready";
            // A final event counts as finished speech whatever its type; only the other speech
            // events are partials.
            if (event["final"].toBool())
                finals.push_back(std::to_string(event["channel"].toInt()) + "/" + plain(event["speaker"]) + "/"
                    + plain(event["text"]));
            else if (event["type"] == "speech")
                ++partials;
        });
        QObject::connect(
            &socket, &QWebSocket::connected, [this, code] { socket.sendTextMessage(QString::fromStdString(code)); });
        QObject::connect(
            &socket, &QWebSocket::disconnected, [this] { closeCode = static_cast<int>(socket.closeCode()); });
        socket.setSslConfiguration(trusting(service));
        socket.open(QUrl(QString::fromStdString(service.socketUrl())));
        // Either outcome ends the wait, so a refused code still gives a usable Client, whose
        // closeCode tells why.
        EXPECT_TRUE(waitUntil([this] { return ready || closeCode; }));
    }

    bool ready = false;
    std::optional<int> closeCode;
    std::vector<std::string> finals;
    int partials = 0;
    // Declared last and so destroyed first: its handlers write to the members above.
    QWebSocket socket;
};

const std::vector<ScriptLine> script{{ScriptLine::interviewer, "Why this team?"},
    {ScriptLine::candidate, "For the ledger."}, {ScriptLine::interviewer, "Go on."}};

} // namespace

TEST(StandinLiveChannel, EachNewSoundReleasesTheNextLineOfItsChannel)
{
    StandinFixture service;
    service.setScript(script);
    Client client(service, ticket(service, "online"));

    // Channel 0 goes quiet, loud, loud: only the step to loud releases its first line. Channel 1
    // starts loud, which counts as new sound too. Then quiet and loud on channel 0 release the
    // third line.
    for (const QByteArray &sound :
        {frame(0, false), frame(0, true), frame(0, true), frame(1, true), frame(0, false), frame(0, true)})
        client.socket.sendBinaryMessage(sound);
    ASSERT_EVENTUALLY(client.finals.size() == 3);
    EXPECT_THAT(client.finals, ElementsAre("0//Why this team?", "1//For the ledger.", "0//Go on."));
    EXPECT_EQ(client.partials, 6);

    client.socket.close(QWebSocketProtocol::CloseCodeGoingAway);
    ASSERT_EVENTUALLY(service.lastSocket().closeCode == 1001);
    EXPECT_EQ(service.lastSocket().frames.size(), 6U);
}

TEST(StandinLiveChannel, APacedInterviewInARoomAdvancesInSilenceWithSpeakerLabels)
{
    StandinFixture service({.paced = true});
    service.setScript(script);
    Client client(service, ticket(service, "room"));

    // No frame is loud, so only the pacing can move the script on. Both speakers arrive on channel
    // 0 and are told apart by the labels 1 and 2.
    for (int count = 0; count < 60; ++count)
        client.socket.sendBinaryMessage(frame(0, false));
    ASSERT_EVENTUALLY(client.finals.size() == 2);
    EXPECT_THAT(client.finals, ElementsAre("0/1/Why this team?", "0/2/For the ledger."));
}

TEST(StandinLiveChannel, RefusesUsedTicketsBadFramesAndAnOlderSocket)
{
    StandinFixture service;
    const std::string code = ticket(service, "online");
    Client first(service, code);
    EXPECT_EQ(Client(service, code).closeCode, standin::badTicket);

    // The first frame lacks its last two bytes; the second is whole but names channel 1, which is
    // refused in a room.
    for (const QByteArray &bad : {frame(0, true).chopped(2), frame(1, true)}) {
        Client client(service, ticket(service, "room"));
        client.socket.sendBinaryMessage(bad);
        ASSERT_EVENTUALLY(client.closeCode == standin::badFrame);
    }
    ASSERT_EVENTUALLY(first.closeCode == standin::openedElsewhere);
}

TEST(StandinLiveChannel, ATestCanStallCloseAndDropSockets)
{
    StandinFixture service;
    service.stallSockets(true);
    Client stalled(service, ticket(service, "online"));
    stalled.socket.sendBinaryMessage(frame(0, false));
    service.sendSpeech(1, "Still there?");
    ASSERT_EVENTUALLY(stalled.finals.size() == 1);
    EXPECT_THAT(service.lastSocket().frames, testing::IsEmpty());
    service.stallSockets(false);
    ASSERT_EVENTUALLY(service.lastSocket().frames.size() == 1);

    Client paired(service, service.newPairingCode());
    // This reaches the newest socket, the paired one. Once that is gone, dropSocket hits the
    // older, stalled one.
    service.closeSocket(4500);
    ASSERT_EVENTUALLY(paired.closeCode == 4500);
    service.dropSocket();
    ASSERT_EVENTUALLY(stalled.closeCode.has_value());
}
