#pragma once

#include <QString>

/// A list level's counter as Word shows it, in the format that the level names as the XML format does ("decimal",
/// "lowerRoman", "chineseCounting", ...). Formats not known here are written in decimal; bullets and "none" in nothing.
QString listNumber(int number, QStringView format);

/// The name of a format that the binary format gives as a number.
QString listNumberFormatName(int code);

/// Word draws its usual bullets from symbol fonts, at code points that mean nothing in other fonts.
QString visibleBullets(QString text);
