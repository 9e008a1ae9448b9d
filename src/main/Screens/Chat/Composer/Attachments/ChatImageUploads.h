#pragma once

#include "Core/TaskSlot.h"

#include <QImage>
#include <QStringList>

struct ChatState;

/// Uploads picked, pasted and dropped images as JPEG, and attaches each to the next turn as it arrives.
class ChatImageUploads {
public:
    explicit ChatImageUploads(ChatState &chat) : m_chat(chat) {}

    void pickImage();
    void handlePastedImage(const QImage &image);
    /// Never fails: a refusal or a failed upload goes to the error banner. Files that are not images are skipped, and
    /// so are those for which the message has no room.
    Task<> uploadChatImageURLs(QStringList paths);

private:
    /// Gives an image, or a null one. Called on a worker thread.
    using Loader = std::function<QImage()>;

    Task<> pick();
    Task<> uploadChatImages(QList<Loader> images);
    Task<> uploadInTurn(QList<Loader> waiting);
    Task<> upload(Loader load);
    /// Tells the user why, if there is no room or the model cannot see.
    qsizetype roomForImages();

    ChatState &m_chat;
    /// Images on their way, which count towards the limit already.
    qsizetype m_awaited = 0;
    TaskGroup m_tasks;
};
