#pragma once

#include <QString>

/// A card's preview of a Markdown text: its words on one line, without the marks, and without a first block that only
/// repeats `title`. A heading reads as a lead-in to what follows it ("The team: What changed?"), and Chinese sentences
/// follow one another without a space. At most `length` characters. Only the start is read, unless marks alone fill
/// much of it.
QString markdownPreview(const QString &markdown, const QString &title, qsizetype length);
