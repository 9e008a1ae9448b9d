#pragma once

#include <QByteArrayView>
#include <QStringConverter>

/// The encoding to read a text file in. UTF-8 is also the answer for bytes that are valid in none.
QStringConverter::Encoding plainTextEncoding(QByteArrayView bytes);

/// Whether the beginning of a file is that of an archive, a picture, a program or other data rather than of text in
/// any encoding that the reader knows.
bool isBinary(QByteArrayView beginning);
