#pragma once

#include <QByteArrayView>
#include <QStringConverter>

/// The encoding to read a text file in. UTF-8 is also the answer for bytes that are valid in none.
QStringConverter::Encoding plainTextEncoding(QByteArrayView bytes);
