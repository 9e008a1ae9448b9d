#pragma once

#include "Core/Phrase.h"
#include "Core/Task.h"

#include <QString>

/// The text that the viewer shows, copies and hands to the chat.
struct PreviewText {
    QString text;
    /// Why a document has none: locked, damaged, too large, or not text at all. Empty when it simply holds none.
    Phrase failure;
};

/// The text of a file of this kind. It fails only where the text is the document itself and cannot be read; a file that
/// gives none says why, if it can.
Task<PreviewText> readPreviewText(QString path, QString fileExtension);
