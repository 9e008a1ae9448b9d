#pragma once

#include "Core/Task.h"
#include "Domain/RecordsFwd.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

class APIClient;
class Endpoint;
struct StoryFeedback;
struct StoryKeyInput;
struct StorySubmission;

/// One typed operation for each endpoint of the story library. A cheap value, like the
/// QuorvantaRepository whose `stories()` makes it.
class StoryRepository {
public:
    explicit StoryRepository(std::shared_ptr<APIClient> client) : m_client(std::move(client)) {}

    // Reading
    Task<StoryPage> catalog(const StoryFilter &filter, qint64 offset) const;
    /// With `read`, the story comes with its body.
    Task<InterviewStory> item(const QString &id, bool read) const;
    Task<InterviewStory> feedback(const QString &id, const StoryFeedback &feedback) const;
    Task<> report(const QString &id, const QString &revisionId, const QString &reason, const QString &details) const;
    Task<> block(const QString &creatorId, bool active) const;
    Task<QList<StoryBlock>> blocks() const;

    // The author's studio
    Task<QList<InterviewStory>> drafts(qint64 offset) const;
    Task<InterviewStory> draft(const QString &id) const;
    Task<InterviewStory> reviewStatus(const QString &id) const;
    Task<InterviewStory> save(const StoryDraft &draft, const std::optional<QString> &id) const;
    Task<InterviewStory> submit(const QString &id, const StorySubmission &submission) const;
    /// Takes a published story down.
    Task<> retire(const QString &id) const;
    /// Withdraws a story that is in review, or discards one that is not submitted; fails for any other.
    Task<> changeSubmission(const InterviewStory &story) const;

    // Imports. A malformed id fails before anything is sent.
    Task<StorySourcePage<StoryRecording>> recordings(qint64 offset) const;
    Task<StorySourcePage<QString>> prompts(const StoryRecording &recording, qint64 offset) const;
    Task<StoryAudioParseResult> parseAudioStory(const QString &recordingID, const StoryAudioParseHints &hints) const;
    Task<StoryAudioParseResult> parseDocumentStory(const QString &docID, const StoryAudioParseHints &hints) const;

    // Earnings
    Task<StoryEarnings> earnings(qint64 offset) const;
    Task<> refreshConnect() const;
    /// The payout provider's onboarding page. An address that leads anywhere else is refused.
    Task<QUrl> onboard(const QString &country) const;

    // Access keys
    Task<QList<StoryKey>> keys() const;
    Task<StoryKey> newKey(const StoryKeyInput &input) const;
    Task<> revoke(const QString &keyID) const;

private:
    Endpoint library(const char *section) const;

    std::shared_ptr<APIClient> m_client;
};
