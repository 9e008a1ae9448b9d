#pragma once

#include "Core/Record.h"

/// One thread of the AI chat.
struct Conversation {
    QString id, title, type;
    std::optional<QString> createdAt, updatedAt;

    bool operator==(const Conversation &) const = default;
};
BOOST_DESCRIBE_STRUCT(Conversation, (), (id, title, type, createdAt, updatedAt))

/// A resume file attached to a conversation.
struct ChatResumeAttachment {
    QString id, name;
    std::optional<QString> documentId;
    bool readable = false;
    std::optional<QString> resumeId;

    bool operator==(const ChatResumeAttachment &) const = default;
};
BOOST_DESCRIBE_STRUCT(ChatResumeAttachment, (), (id, name, documentId, readable, resumeId))

/// A message as the service stores it.
struct ChatMessage {
    QString id, role, content;
    std::optional<QString> conversationId, createdAt;
    std::optional<ChatResumeAttachment> resumeAttachment;
    std::optional<QStringList> imageUrls;

    bool operator==(const ChatMessage &) const = default;
};
BOOST_DESCRIBE_STRUCT(ChatMessage, (), (id, role, content, conversationId, createdAt, resumeAttachment, imageUrls))

/// An uploaded image that a chat turn refers to.
struct ChatImage {
    QString url, mimeType;

    bool operator==(const ChatImage &) const = default;
};
BOOST_DESCRIBE_STRUCT(ChatImage, (), (url, mimeType))
