#pragma once

#include <QString>

/// A card's preview of a Markdown text: its words on one line, without the marks, and without a first block that only
/// repeats `title`. At most `length` characters. Only the start is read, unless marks alone fill much of it.
QString markdownPreview(const QString &markdown, const QString &title, qsizetype length);
