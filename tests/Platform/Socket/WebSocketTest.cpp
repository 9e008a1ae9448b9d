#include "Platform/Socket/WebSocket.h"

#include "Platform/Configuration.h"
#include "support/RefusedCertificates.h"
#include "support/StandinFixture.h"
#include "support/Testing.h"

#include <QTemporaryFile>

namespace {

class WebSockets : public testing::Test {
protected:
    // Sends a fresh code and waits for the "ready" answer, so that the service is sure to have an
    // open socket when the test goes on.
    void pair(WebSocket &socket)
    {
        await(socket.sendText(QString::fromStdString(service.newPairingCode())));
        EXPECT_TRUE(await(socket.receiveText()).contains("ready"));
    }

    StandinFixture service;
};

} // namespace

TEST_F(WebSockets, DeliversTheLastWordsOfAPeerAndThenItsCloseCode)
{
    WebSocket socket(liveSocketURL());
    pair(socket);
    service.sendBinary("not text");
    service.sendText("再见");
    service.closeSocket(4001);
    // Waits until the socket is closed before the first read, so the text must have been kept past
    // the close. The binary message sent before it is passed over.
    ASSERT_EVENTUALLY(!service.lastSocket().open);

    EXPECT_EQ(await(socket.receiveText()), "再见");
    EXPECT_THAT([&] { await(socket.receiveText()); },
        testing::Throws<SocketClosed>(testing::Field(&SocketClosed::closeCode, 4001)));
    EXPECT_THROW(await(socket.sendText(u"too late"_s)), SocketClosed);
}

TEST_F(WebSockets, GoesAwayWhenDestroyedAndEndsAWaitingReader)
{
    auto socket = std::make_unique<WebSocket>(liveSocketURL());
    pair(*socket);
    // The reader is already waiting when the socket is destroyed, and must be ended rather than
    // left waiting for good.
    Running reader(socket->receiveText());
    socket.reset();

    EXPECT_THROW(reader.result(), SocketClosed);
    // 1001 is the protocol's code for an end that is going away.
    ASSERT_EVENTUALLY(service.lastSocket().closeCode == 1001);
}

TEST_F(WebSockets, SendsNothingWithoutTrustedTls)
{
    WebSocket plain(QUrl(u"ws://127.0.0.1:%1/api/interviews/live/connect"_s.arg(service.port())));
    EXPECT_THROW(await(plain.sendText(u"ticket"_s)), SocketClosed);

    Configuration distrustful = configuration();
    distrustful.caFile.clear();
    setConfiguration(distrustful);
    WebSocket untrusted(liveSocketURL());
    EXPECT_EQ(failureKind(Running(untrusted.sendText(u"ticket"_s))), TransportFailure::Kind::untrustedCertificate);
    EXPECT_TRUE(service.sockets().empty());
}

// The authorities of a file are kept from one connection to the next, but not once the file has changed.
TEST_F(WebSockets, TrustWhatTheAuthoritiesFileHoldsAtEachConnection)
{
    QFile given(service.caFile());
    ASSERT_TRUE(given.open(QIODevice::ReadOnly));
    const QByteArray authority = given.readAll();
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    Configuration changing = configuration();
    changing.caFile = file.fileName();
    setConfiguration(changing);
    const auto holding = [&](const QByteArray &contents) {
        // Flushed, because the socket opens the file by its name and would not see what is still
        // in this object's buffer.
        ASSERT_TRUE(file.resize(0) && file.seek(0) && file.write(contents) == contents.size() && file.flush());
    };

    holding(authority);
    // The second round connects with the file unchanged, where authorities kept from the first may
    // serve.
    for (int connection = 0; connection < 2; ++connection) {
        WebSocket socket(liveSocketURL());
        pair(socket);
    }
    // The same path now holds no authority, so whatever was kept must be dropped. Writing the
    // authority back must restore the connection in turn.
    holding({});
    WebSocket untrusted(liveSocketURL());
    EXPECT_EQ(failureKind(Running(untrusted.sendText(u"ticket"_s))), TransportFailure::Kind::untrustedCertificate);
    holding(authority);
    WebSocket trusted(liveSocketURL());
    pair(trusted);
}

TEST(WebSocketCertificates, SayWhyTheyAreRefusedAsHttpsDoesAndNothingIsSent)
{
    for (const auto &[presented, refusal] : refusedCertificates()) {
        const StandinFixture service({.certificate = presented});
        WebSocket socket(QUrl(QString::fromStdString(service.socketUrl())));
        // Both calls are under way before the refusal, and each must end with the same reason.
        Running sending(socket.sendText(u"ticket"_s));
        Running receiving(socket.receiveText());
        for (const auto &failure : {failureKind(sending), failureKind(receiving)})
            EXPECT_EQ(failure, refusal) << int(presented);
        EXPECT_TRUE(service.sockets().empty());
    }
}
