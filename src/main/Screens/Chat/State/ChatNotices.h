#pragma once

#include <QProperty>
#include <QString>

#include <optional>

/// What the banners above the chat say. An empty text hides its banner.
struct ChatNotices {
    QProperty<QString> errorMessage;
    QProperty<QString> infoMessage;
    /// The outcome of storing attached files in the library.
    QProperty<QString> storeNoticeMessage;
    /// The knowledge document that the store notice leads to.
    QProperty<std::optional<QString>> lastStoredFolderID;

    void clear()
    {
        errorMessage = QString();
        infoMessage = QString();
        storeNoticeMessage = QString();
        lastStoredFolderID = std::nullopt;
    }
};
