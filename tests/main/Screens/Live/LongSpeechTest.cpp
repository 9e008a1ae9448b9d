#include "LiveScreenFixture.h"

#include "Platform/Clipboard.h"
#include "Screens/Live/SpeechRows.h"

namespace {

/// The live screen on the desktop's sound server, speaking to the stand-in's live socket, which says only what a
/// test tells it to.
struct LongSpeechOnDesktop : LiveScreenFixture {
    LongSpeechOnDesktop() : LiveScreenFixture({.realAudio = true})
    {
        service.setScript({});
        startListening();
    }

    /// Whether the speech shown is `cut` and no more, and lies within the window.
    bool showsOnly(const QString &cut) const
    {
        const QStringList found = window.texts().filter(cut.first(10));
        return found == QStringList{cut} && window.boundsOf(cut).right() <= window.window().width();
    }

    /// The session has been through a reconnection and is listening on its second socket.
    void awaitReconnected() const
    {
        ASSERT_EVENTUALLY(service.sockets().size() == 2 && service.lastSocket().ready && app.listening);
        EXPECT_EQ(service.sockets()[0].closeCode, 1001);
        EXPECT_FALSE(window.shows("Reconnecting…"));
    }

    /// A final utterance still arrives and shows.
    void awaitHeard(const std::string &words)
    {
        service.sendSpeech(candidateChannel, words);
        ASSERT_EVENTUALLY(window.shows(QString::fromStdString(words)));
    }
};

std::string wordsOfSize(size_t bytes)
{
    std::string words;
    while (words.size() < bytes)
        words += "and then we moved the ledger ";
    words.resize(bytes);
    return words;
}

} // namespace

TEST_F(LongSpeechOnDesktop, AWordLongerThanAnyLineIsShownCutAndBrokenToFitAndIsCopiedWhole)
{
    const std::string word(60'000, 'a'); // an event that the connection takes
    const QString cut = QString(longestShownSpeech, u'a') + u'…';
    service.sendSpeech(interviewerChannel, word, false);
    ASSERT_EVENTUALLY(window.shows("aaaa"));
    EXPECT_TRUE(showsOnly(cut));

    service.sendSpeech(interviewerChannel, word);
    ASSERT_EVENTUALLY(app.transcript.value().size() == 1 && app.partial.value().isEmpty());
    EXPECT_TRUE(showsOnly(cut));
    awaitHeard("Still here.");

    window.click(cut);
    window.press(QKeySequence::SelectAll);
    window.press(QKeySequence::Copy);
    EXPECT_TRUE(clipboardText() == QString::fromStdString(word)) << clipboardText().size();
}

// More than any event could hold, whether one word or many: the connection is rebuilt, and the session goes on.
TEST_F(LongSpeechOnDesktop, AMessageTooLargeForAnyEventIsRefusedAndTheSessionReconnects)
{
    service.sendSpeech(interviewerChannel, std::string(1 << 20, 'a'), false);
    awaitReconnected();
    EXPECT_FALSE(window.shows("aaaa"));
    awaitHeard("First.");

    service.sendSpeech(interviewerChannel, wordsOfSize(1'000'000), false);
    ASSERT_EVENTUALLY(service.sockets().size() == 3 && service.lastSocket().ready && app.listening);
    EXPECT_FALSE(window.shows("the ledger"));
    awaitHeard("Second.");
}
