/*
 * Reads the sample data through the application's own repository, so the samples are checked in
 * the form in which the application receives them. The first test goes through the lists once per
 * language, each time with a new service; the second plays a sample recording through the
 * desktop's audio player.
 */
#include "Data/StoryRepository.h"
#include "Domain/Answer.h"
#include "Domain/Chat.h"
#include "Domain/FlashCard.h"
#include "Domain/InterviewRecording.h"
#include "Domain/Job.h"
#include "Domain/Knowledge.h"
#include "Domain/MockInterview.h"
#include "Domain/Offer.h"
#include "Domain/QuestionCard.h"
#include "Domain/Resume.h"
#include "Domain/Story.h"
#include "Domain/UploadedDocument.h"
#include "Services/Sound/DesktopAudioPlayer.h"
#include "support/SignedInAPI.h"

#include <QImage>

// Unlike the stand-in's other tests these use the application's client: the samples are there for it to show.

TEST(StandinSampleData, FillsEveryListInBothLanguages)
{
    for (const auto language : {standin::Language::english, standin::Language::chinese}) {
        StandinFixture service({.language = language, .sampleData = true});
        const SignedInAPI api(service);
        const QuorvantaRepository &repository = api.repository;

        EXPECT_FALSE(await(repository.jobs()).isEmpty());
        EXPECT_FALSE(await(repository.offers()).isEmpty());
        EXPECT_FALSE(await(repository.resumes()).isEmpty());
        EXPECT_FALSE(await(repository.knowledge()).isEmpty());
        EXPECT_FALSE(await(repository.recordings()).isEmpty());
        EXPECT_FALSE(await(repository.interviews()).isEmpty());
        EXPECT_FALSE(await(repository.answers()).isEmpty());
        EXPECT_FALSE(await(repository.cards()).isEmpty());
        EXPECT_FALSE(await(repository.dueQuestionCards(10)).items.isEmpty());
        EXPECT_FALSE(await(repository.stories().drafts(0)).isEmpty());
        for (const Conversation &conversation : await(repository.conversations()))
            EXPECT_FALSE(await(repository.messages(conversation.id)).isEmpty());

        const QList<UploadedDocument> documents = await(repository.documents());
        const auto image = std::ranges::find(documents, u"png"_s, &UploadedDocument::type);
        // Has to end the test on failure, as the iterator is dereferenced below.
        ASSERT_NE(image, documents.end());
        // QImage is null for bytes it cannot decode, so this asks for a real picture and not just
        // a download that is not empty.
        EXPECT_FALSE(QImage::fromData(await(repository.downloadDocument(image->id))).isNull());
    }
}

TEST(StandinSampleDataOnDesktop, TheRecordingPlays)
{
    StandinFixture service({.sampleData = true});
    const SignedInAPI api(service);
    const InterviewRecording recording = await(api.repository.recordings()).first();

    DesktopAudioPlayer player;
    player.toggle(recording.id, api.repository);
    // The flag alone would not show that sound is moving; a time above 0 shows that playback
    // advances.
    ASSERT_EVENTUALLY(player.playing && player.currentTime > 0) << player.error.value()().toStdString();
    // A recording without a duration counts as 0 and then fails against audio of any real length.
    EXPECT_NEAR(player.duration, recording.durationSeconds.value_or(0), 0.1);
}
