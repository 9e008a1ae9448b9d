#pragma once

#include "Domain/Chat.h"
#include "Services/DesktopAPI/DesktopContextFilePayload.h"

#include <QImage>
#include <QMap>
#include <QProperty>
#include <QScopeGuard>

class DesktopDocumentSource;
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
/// How many local files can be attached at once.
constexpr qsizetype mostLocalFiles = 30;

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
    bool hasLocalFiles() const;
    /// Never empty.
    QString sourceName() const;
    QStringList relativePaths() const;
    /// Whether this local file is attached without its text, and there is room for that.
    bool wantsTextOf(const QString &path) const;
    /// The file behind an extracted text, or else the text itself.
    DesktopDocumentSource previewSourceOf(const DesktopContextFilePayload &file) const;

    /// Holds `uploading` true for as long as the result, or any other of its kind, exists.
    [[nodiscard]] auto markUploading()
    {
        countUploads(1);
        return qScopeGuard([this] { countUploads(-1); });
    }

    /// Adds those that are new, as far as there is room.
    void attachLocalFiles(const QStringList &paths);
    void attachText(const DesktopContextFilePayload &file, const QString &path);
    void removeImage(const PendingChatImage &image);
    /// Removes the text together with the file that it came from.
    void removeAttachedDesktopFile(const DesktopContextFilePayload &file);
    /// Removes just these local files and just these texts.
    void detach(const QStringList &paths, const QList<DesktopContextFilePayload> &files);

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
    void countUploads(int change);

    ChatNotices &m_notices;
    int m_uploads = 0;
};
