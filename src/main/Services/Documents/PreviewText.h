#pragma once

#include "Core/Task.h"

#include <QString>

/// The text that the viewer shows, copies and hands to the chat for a file of this kind. It fails only where the text
/// is the document itself; any other file that gives none has the empty text.
Task<QString> readPreviewText(QString path, QString fileExtension);
