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

/// The document that the user has open beside the chat.
struct ChatDocumentContextPayload {
    QString kind; ///< "knowledge" or "resume".
    QString id;

    bool operator==(const ChatDocumentContextPayload &) const = default;
};
BOOST_DESCRIBE_STRUCT(ChatDocumentContextPayload, (), (kind, id))

/// The text of one attached file.
struct DesktopChatContextSnippet {
    QString relativePath, filename, fileType, content;

    bool operator==(const DesktopChatContextSnippet &) const = default;
};
BOOST_DESCRIBE_STRUCT(DesktopChatContextSnippet, (), (relativePath, filename, fileType, content))

/// The files attached to a turn, and a label for where they come from.
struct DesktopChatContextPayload {
    QString sourceName;
    QList<DesktopChatContextSnippet> files;

    bool operator==(const DesktopChatContextPayload &) const = default;
};
BOOST_DESCRIBE_STRUCT(DesktopChatContextPayload, (), (sourceName, files))

/// An authorised folder in which the service may ask to run tools during one chat turn.
struct WorkspaceRootDescriptorInput {
    QString rootId, name;
    qint64 fileCount = 0;
    QString kind; ///< "desktop" or "folder".

    bool operator==(const WorkspaceRootDescriptorInput &) const = default;
};
BOOST_DESCRIBE_STRUCT(WorkspaceRootDescriptorInput, (), (rootId, name, fileCount, kind))

/// One message to the chat, with what it refers to: the request for one turn, sent as it stands.
struct ChatTurn {
    QString conversationId, message;
    std::optional<QString> resumeId, jobId;
    std::optional<ChatDocumentContextPayload> documentContext;
    std::optional<QString> skill;
    QList<ChatImage> images;
    std::optional<QString> modelId, reasoningEffort, resumeAttachmentId;
    std::optional<DesktopChatContextPayload> desktopContext;
    std::optional<QString> clientRunId;
    std::optional<QList<WorkspaceRootDescriptorInput>> workspaceRoots;

    bool operator==(const ChatTurn &) const = default;
};
BOOST_DESCRIBE_STRUCT(ChatTurn, (),
    (conversationId, message, resumeId, jobId, documentContext, skill, images, modelId, reasoningEffort,
        resumeAttachmentId, desktopContext, clientRunId, workspaceRoots))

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
