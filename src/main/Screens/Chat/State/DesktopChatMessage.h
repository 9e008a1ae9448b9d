#pragma once

#include "Core/Literals.h"
#include "Domain/Chat.h"

#include <QImage>
#include <QMap>

/// The service may report others too, and those count as failures.
namespace ToolStatus {
inline const QString running = u"running"_s;
inline const QString success = u"success"_s;
inline const QString error = u"error"_s;
/// The turn ended before the tool did.
inline const QString interrupted = u"interrupted"_s;
} // namespace ToolStatus

/// One call that the service makes to a tool of its own while it answers.
struct DesktopChatTool {
    QString id, name;
    QString status = ToolStatus::running;
    /// Its progress while it runs, and its error afterwards.
    std::optional<QString> detail;

    bool isRunning() const { return status == ToolStatus::running; }

    bool operator==(const DesktopChatTool &) const = default;
};

/// One message of the transcript on screen.
struct DesktopChatMessage {
    QString id, role, content;
    /// By id, which is also the order in which they are listed.
    QMap<QString, DesktopChatTool> tools;
    /// The answer was stopped, or failed.
    bool interrupted = false;
    bool hasPhoto = false;
    /// The images of a message that was sent from here.
    QList<QImage> localPreviews;
    QStringList imageUrls;
    std::optional<ChatResumeAttachment> resumeAttachment;

    static DesktopChatMessage from(const ChatMessage &stored);

    /// Any other message is an answer.
    bool isFromUser() const;
    bool hasRunningTool() const;
    bool receivedNothing() const;

    /// Counts the previews instead of comparing their pixels.
    bool operator==(const DesktopChatMessage &other) const;
};
