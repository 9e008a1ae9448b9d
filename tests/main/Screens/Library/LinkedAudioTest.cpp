/*
 * Checks the audio of the recording a knowledge document is linked to, first on the model and its
 * player, then through the bar on the library page. Both tests rely on the service's sample data
 * and select the linked document before they play anything.
 */
#include "Screens/Library/LibraryScreen.h"

#include "LibraryTesting.h"
#include "support/Views.h"

namespace {

struct LinkedAudioOnDesktop : testing::Test, LibraryModelFixture {
    LinkedAudioOnDesktop() : LibraryModelFixture({.service = {.sampleData = true}}) { await(model->loadAll()); }

    KnowledgeDoc linkedDocument()
    {
        for (const KnowledgeDoc &doc : knowledge().docs.value()) {
            if (doc.sourceRecordingId)
                return doc;
        }
        // Fails with a clear reason if the sample data has no linked document.
        throw std::runtime_error("No document is linked to a recording.");
    }
};

TEST_F(LinkedAudioOnDesktop, TheRecordingPlaysSeeksAndStopsWithAnotherDocument)
{
    const KnowledgeDoc linked = linkedDocument();
    knowledge().selectDoc(linked);
    ASSERT_EQ(knowledge().linkedRecordingID(), *linked.sourceRecordingId);
    DesktopAudioPlayer &player = knowledge().player;

    knowledge().toggleLinkedAudio();
    EXPECT_EQ(player.currentKey.value(), *linked.sourceRecordingId);
    ASSERT_EVENTUALLY(player.playing && player.duration > 1);
    knowledge().toggleLinkedAudio();
    EXPECT_FALSE(player.playing);
    // Seeking must work while paused; the wait for a duration above 1 keeps this position within
    // the recording.
    player.seek(1);
    EXPECT_EQ(player.currentTime.value(), 1);

    const KnowledgeDoc other =
        *std::ranges::find_if(knowledge().docs.value(), [](const KnowledgeDoc &doc) { return !doc.sourceRecordingId; });
    // A document without a recording unloads the player rather than leaving it paused on the
    // earlier one.
    knowledge().selectDoc(other);
    EXPECT_EQ(player.currentKey.value(), QString());
    EXPECT_EQ(player.duration.value(), 0);
    EXPECT_EQ(knowledge().linkedRecordingID(), QString());
}

TEST_F(LinkedAudioOnDesktop, AnAudioThatCannotBeFetchedSaysSoInItsBar)
{
    app.openKnowledgeDocument();
    WindowDriver window{libraryPage(model.get()).owning(hold)};
    knowledge().selectDoc(linkedDocument());
    // Must come before the click that fetches the audio.
    service.dropNext("GET /api/interview-recordings/*/audio");
    window.click("Play Recording");
    ASSERT_EVENTUALLY(!knowledge().player.error.value().isEmpty());
    EXPECT_TRUE(window.shows(knowledge().player.error.value()()));
    // The button stays usable after the failure, so the user can try again.
    EXPECT_TRUE(window.isEnabled("Play Recording"));
}

} // namespace
