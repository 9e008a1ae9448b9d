#pragma once

#include "Core/Phrase.h"

#include <QProperty>
#include <QString>

#include <optional>

/// What the banners above the chat say. An empty text hides its banner.
struct ChatNotices {
    QProperty<Phrase> errorMessage;
    QProperty<Phrase> infoMessage;
    /// The outcome of storing attached files in the library.
    QProperty<Phrase> storeNoticeMessage;
    /// The knowledge document that the store notice leads to.
    QProperty<std::optional<QString>> lastStoredFolderID;

    void clear()
    {
        errorMessage = Phrase();
        infoMessage = Phrase();
        storeNoticeMessage = Phrase();
        lastStoredFolderID = std::nullopt;
    }
};
