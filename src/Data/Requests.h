#pragma once

#include "Core/Record.h"
#include "Domain/Chat.h"
#include "Networking/UploadProgress.h"

#include <functional>

// The arguments of those repository operations that take too many to read as a list.

/// An audio file to be kept as an interview recording.
struct RecordingUpload {
    QString file;
    QString title;
    QString requestID; ///< Stays the same over the attempts at one recording, so that it is stored once.
    std::optional<QString> jobID;
    QString ownerID;                    ///< The upload is refused unless this account is still signed in.
    std::optional<QString> channelMode; ///< "stereo_dual" or "mono".
    std::function<void(UploadProgress)> progress;
};

/// One message to the chat, with what it refers to.
struct ChatTurn {
    QString conversationId, message;
    std::optional<QString> jobId;
    QList<ChatImage> images;
    std::optional<QString> modelId, documentId, resumeAttachmentId, resumeId, reasoningEffort, skill;
    std::optional<QString> documentContextKind; ///< What `documentId` names; "knowledge" when absent.
};

/// Which page of the question cards to list. Empty texts filter nothing.
struct QuestionCardQuery {
    qint64 offset = 0;
    QString search, recordingID, status;
    qint64 limit = 30;
};

/// The fields of a question card to change; absent ones stay as they are.
struct QuestionCardChange {
    std::optional<QString> question, myAnswer, status;

    bool operator==(const QuestionCardChange &) const = default;
};
BOOST_DESCRIBE_STRUCT(QuestionCardChange, (), (question, myAnswer, status))

/// A reader's reactions to a story; absent ones stay as they are.
struct StoryFeedback {
    std::optional<bool> saved, liked;
    std::optional<qint64> rating;

    bool operator==(const StoryFeedback &) const = default;
};
BOOST_DESCRIBE_STRUCT(StoryFeedback, (), (saved, liked, rating))

/// What an author agrees to on submitting a story for review.
struct StorySubmission {
    QString editToken;
    bool rightsConfirmed = false;
    qint64 creatorBps = 0;
    std::optional<QString> reviewPolicy;

    bool operator==(const StorySubmission &) const = default;
};
BOOST_DESCRIBE_STRUCT(StorySubmission, (), (editToken, rightsConfirmed, creatorBps, reviewPolicy))

/// The terms of a new story access key.
struct StoryKeyInput {
    QString label;
    qint64 days = 0;
    bool canRead = true;
    qint64 dailyLimit = 0;

    bool operator==(const StoryKeyInput &) const = default;
};
BOOST_DESCRIBE_STRUCT(StoryKeyInput, (), (label, days, canRead, dailyLimit))
