#pragma once

#include "Domain/Chat.h"
#include "Services/DesktopAPI/WorkspaceTool.h"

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

/// The request for one turn of the chat.
struct StreamBody {
    QString conversationId, message;
    std::optional<QString> resumeId, jobId;
    std::optional<ChatDocumentContextPayload> documentContext;
    std::optional<QString> skill;
    QList<ChatImage> images;
    std::optional<QString> modelId, reasoningEffort, resumeAttachmentId;
    std::optional<DesktopChatContextPayload> desktopContext;
    std::optional<QString> clientRunId;
    std::optional<QList<WorkspaceRootDescriptorInput>> workspaceRoots;

    bool operator==(const StreamBody &) const = default;
};
BOOST_DESCRIBE_STRUCT(StreamBody, (),
    (conversationId, message, resumeId, jobId, documentContext, skill, images, modelId, reasoningEffort,
        resumeAttachmentId, desktopContext, clientRunId, workspaceRoots))
