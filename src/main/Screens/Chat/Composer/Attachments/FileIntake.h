#pragma once

#include "Core/TaskSlot.h"

#include <QStringList>

class ChatImageUploads;
struct ChatState;

/// Turns dropped, pasted and picked files and folders into attachments. Images are uploaded; every other file is
/// attached as it is, along with its text if it has any. Batches may overlap.
class FileIntake {
public:
    FileIntake(ChatState &chat, ChatImageUploads &images) : m_chat(chat), m_images(images) {}

    /// Takes absolute paths.
    void handleDroppedURLs(const QStringList &paths);
    void pickDesktopContextFiles();
    /// Files on the clipboard go before an image.
    void pasteClipboardImageIfPresent();

private:
    Task<> pick();
    Task<> takeIn(QStringList paths);
    Task<> takeImages(QStringList paths);
    void takeLocalFiles(const QStringList &paths, const QStringList &folders);
    Task<> takeTexts(QStringList documents, QStringList folders);

    ChatState &m_chat;
    ChatImageUploads &m_images;
    TaskGroup m_batches;
};

/// The shortest name for a file that is not among `existing`: its path from one of the dropped `folders` on, its own
/// name, that with its folder, or the whole path.
QString uniqueRelativePath(const QString &path, const QStringList &folders, const QStringList &existing);
