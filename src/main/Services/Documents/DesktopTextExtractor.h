#pragma once

#include "Core/Task.h"
#include "Services/Documents/TextLimit.h"

#include <QString>

/// Turns a local file into plain text: PDF, Word, RTF and HTML by their extension, anything else as text.
namespace DesktopTextExtractor {

/// Reads on a worker thread. Fails with a message for the user when the file is unreadable, locked or damaged.
/// `fileExtension` stands in for the path's own, for a cached download whose name has none.
Task<QString> extractText(QString path, TextLimit limit, QString fileExtension = {});

/// The same work, blocking: for callers that are on a worker thread already.
QString readText(const QString &path, TextLimit limit, const QString &fileExtension = {});

QString extractPDF(const QString &path, TextLimit limit);
QString extractPlainText(const QString &path, TextLimit limit);
QString stripHTML(const QString &html, TextLimit limit);

/// The last step for every format: drops NULs, unifies line ends, trims, and applies the limit.
QString normalize(QString content, TextLimit limit);

} // namespace DesktopTextExtractor
