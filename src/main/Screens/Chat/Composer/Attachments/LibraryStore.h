#pragma once

#include "Core/TaskSlot.h"

#include <QProperty>

struct ChatState;

/// Stores the attached local files in the library. What was stored leaves the composer; what failed, or was attached
/// meanwhile, stays. The outcome goes to the chat's banners.
class LibraryStore {
public:
    explicit LibraryStore(ChatState &chat) : m_chat(chat) {}

    QProperty<bool> storingToLibrary{false};
    /// How far the run has come.
    QProperty<Phrase> storeStatusMessage;

    /// Uploads each file as it is, and saves each extracted text as a knowledge document.
    void storeAttachedFilesDirectly();
    /// Has the service's AI make knowledge documents of the texts, and update the career memory from them.
    void organizeAttachedFilesToLibrary();

private:
    void start(Task<> store);
    Task<> run(Task<> store);
    Task<> storeDirectly(QString ownerID);
    /// Gives the files that were uploaded.
    Task<QStringList> uploadOriginals(QStringList paths, QString ownerID);
    Task<> organize();
    void announce(const Phrase &notice, const std::optional<QString> &documentID);

    ChatState &m_chat;
    TaskSlot m_run;
};
