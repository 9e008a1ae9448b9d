#include "Platform/Configuration.h"
#include "support/TestSound.h"
#include "support/WorkspaceFixture.h"

#include <QDir>

TEST(LiveInterviewOnDesktop, ASpokenQuestionBringsAHintAndTheRecordingIsUploaded)
{
    WorkspaceFixture fixture({.realAudio = true});
    Workspace &app = fixture.app;
    fixture.service.setScript({{standin::ScriptLine::interviewer, "Why do you want this role?"}});
    fixture.startListening();

    const PlayingSound voice(PlayingSound::speakers, PlayingSound::Tone{});
    ASSERT_EVENTUALLY(!app.answer.value().isEmpty() && !app.generating);
    EXPECT_EQ(app.feed.question.value(), "Why do you want this role?");
    EXPECT_EQ(app.feed.answer.value(), app.answer.value());
    ASSERT_EVENTUALLY(app.audioLevels.value().value(interviewerChannel) > 0 && app.recordingElapsedSeconds >= 3);

    app.stop(true);
    ASSERT_EVENTUALLY(app.recordingSaveState.value().phase == LiveRecordingSaveState::Phase::saved);
    ASSERT_EVENTUALLY(QDir(liveRecordingsFolder()).isEmpty());

    fixture.startListening();
    ASSERT_EVENTUALLY(app.recordingElapsedSeconds >= 2);
    app.logout();
    ASSERT_EVENTUALLY(QDir(liveRecordingsFolder()).isEmpty());
    ASSERT_EVENTUALLY(!fixture.service.lastSocket().open);
}

TEST(LiveInterviewOnDesktop, ARefusedCertificateSaysWhatIsWrongAtOnceOnEveryRoadAndNothingIsSent)
{
    WorkspaceFixture fixture({.realAudio = true});
    Workspace &app = fixture.app;
    standin::Server &service = fixture.service;
    const auto ticketsAsked = [&] { return service.requestCount("POST /api/interviews/live/ticket/*"); };
    const auto refuse = [&](const auto &changeConfiguration, const QString &language, const QString &message) {
        interfaceLanguage() = language;
        Configuration changed = configuration();
        changeConfiguration(changed);
        setConfiguration(changed);
        service.forgetRequests();
        bool retried = false;
        app.recordingChanged = [&] { retried |= app.reconnecting.value(); };

        app.start();
        ASSERT_EVENTUALLY(!app.streaming);
        EXPECT_EQ(app.error.value(), message);
        EXPECT_FALSE(retried);
        app.feed.connect(QString::fromStdString(service.newPairingCode()));
        ASSERT_EVENTUALLY(!app.feed.connecting);
        EXPECT_EQ(app.feed.status.value(), message);
    };

    using enum standin::ServerCertificate;
    const std::tuple<standin::ServerCertificate, QString, QString> socketFaults[]{
        {unknownAuthority, u"en"_s,
            u"The server’s certificate is not signed by an authority that this computer trusts. Something on your "
            u"network may be intercepting the connection."_s},
        {expired, u"zh"_s, u"服务器的证书已过期或尚未生效，请检查本机的日期和时间。"_s},
        {notYetValid, u"en"_s,
            u"The server’s certificate has expired or is not valid yet. Check this computer’s date and time."_s},
        {otherHost, u"zh"_s, u"服务器的证书属于另一个地址，连接可能被转到了别处，请检查当前网络。"_s},
    };
    for (const auto &[presented, language, message] : socketFaults) {
        SCOPED_TRACE(message.toStdString());
        const standin::Server socketHost({.certificate = presented});
        refuse(
            [&](Configuration &changed) { changed.socketURL = QUrl(u"wss://127.0.0.1:%1"_s.arg(socketHost.port())); },
            language, message);
        EXPECT_EQ(ticketsAsked(), 1u);
        EXPECT_TRUE(socketHost.sockets().empty());
    }

    // The ticket is asked for over HTTPS, which meets the same fault first when the whole service presents it.
    refuse(
        [&](Configuration &changed) {
            changed.socketURL = QUrl(u"wss://127.0.0.1:%1"_s.arg(service.port()));
            changed.caFile.clear();
        },
        u"zh"_s, u"服务器的证书并非由本机信任的机构签发，连接可能被拦截，请检查当前网络。"_s);
    EXPECT_EQ(ticketsAsked(), 0u);
    EXPECT_TRUE(service.sockets().empty());
}
