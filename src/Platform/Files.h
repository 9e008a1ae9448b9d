#pragma once

#include "Core/Failure.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <limits>

// Whole-file operations. They block, so await them on a worker; each throws a Failure fit to show.

/// At most `limit` bytes of a regular file. Anything else, such as a FIFO, fails instead of blocking.
QByteArray readFile(const QString &path, qint64 limit = std::numeric_limits<qint64>::max());

/// Hands a regular file to `visit` in blocks of at most 1 MiB.
void readInBlocks(const QString &path, const std::function<void(const QByteArray &)> &visit);

/// Replaces the file atomically, readable by the user alone.
void writePrivateFile(const QString &path, const QByteArray &bytes);

/// Replaces the file atomically, with ordinary permissions: for what the user saves or exports.
void writeFile(const QString &path, const QByteArray &bytes);

/// As writeFile(), with the contents of `source`, which are never held in memory whole.
void copyFileContents(const QString &source, const QString &destination);

/// As copyFileContents(), readable by the user alone.
void copyToPrivateFile(const QString &source, const QString &destination);

// How every failure to read or write a file of the user's is worded.
Failure readFailure(const QString &path, const Phrase &reason);
Failure readFailure(const QString &path, const QString &reason);
Failure saveFailure(const QString &path, const QString &reason);
