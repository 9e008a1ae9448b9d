#pragma once

#include "Domain/Chat.h"
#include "Services/DesktopAPI/DesktopContextFilePayload.h"

#include <QImage>
#include <QMap>
#include <QProperty>

struct ChatNotices;

/// An uploaded image that waits to be sent with the next message.
struct PendingChatImage {
    QString id;
    ChatImage attachment;
    /// For thumbnails, so it need not be larger than they are.
    QImage preview;

    bool operator==(const PendingChatImage &other) const { return id == other.id; }
};

/// How many of the attached files one turn carries.
constexpr qsizetype filesPerTurn = 12;

/// The images and files that go with the next turn only. Locations are absolute paths.
class ChatAttachments {
public:
    /// All of them at one moment.
    struct Snapshot {
        QList<PendingChatImage> images;
        std::optional<ChatResumeAttachment> resume;
        QString source;
        QList<DesktopContextFilePayload> files;
        QStringList localURLs;
        QMap<QString, QString> fileURLByRelPath;
    };

    explicit ChatAttachments(ChatNotices &notices) : m_notices(notices) {}

    QProperty<QList<PendingChatImage>> attachedImages;
    QProperty<std::optional<ChatResumeAttachment>> pendingResumeAttachment;
    /// Where the local files come from; see `sourceName()`.
    QProperty<QString> attachedDesktopSource;
    /// The local files whose text was extracted.
    QProperty<QList<DesktopContextFilePayload>> attachedDesktopFiles;
    /// Every local file, with or without text.
    QProperty<QStringList> attachedLocalURLs;
    QProperty<QMap<QString, QString>> attachedFileURLByRelPath;
    /// Something is still being read or uploaded. No turn is sent from the composer meanwhile.
    QProperty<bool> uploading{false};

    /// Whether anything is attached that can be sent without words.
    bool hasSendable() const;
    /// Never empty.
    QString sourceName() const;

    /// Takes files that another screen has read, in place of all local files attached so far.
    void replaceLocalFiles(const QString &source, const QList<DesktopContextFilePayload> &files);
    /// Tells the user if more files are attached than a turn carries.
    void announceExcessFiles();
    void clearAttachedLocalFiles();
    void clear();

    Snapshot snapshot() const;
    /// Puts back each kind of attachment of which none has been attached since.
    void restore(const Snapshot &earlier);

private:
    void setLocalFiles(const Snapshot &from);

    ChatNotices &m_notices;
};
