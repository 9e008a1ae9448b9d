#pragma once

#include <QByteArrayView>
#include <QString>

inline constexpr int westernCodePage = 1252;
inline constexpr int latin1CodePage = 28591;
inline constexpr int macintoshCodePage = 10000;

/// Decodes bytes written in a Windows code page (936 is GBK, 950 is Big5, 437 and 850 those of DOS, 10000 Mac Roman).
/// An unknown one reads as Latin-1.
QString decodeCodePage(QByteArrayView bytes, int codePage);

/// Decodes text whose characters are counted in bytes, as Word 6 and Word 95 count them, into one unit for each byte,
/// so that positions keep their meaning: a character of two bytes stands at its first, and at its second a NUL, or the
/// second half of a surrogate pair. A byte that has no character in the code page reads as Latin-1.
QString decodeCodePageByByte(QByteArrayView bytes, int codePage);

/// Whether a byte begins a character of two bytes in a code page that has them: 932 (Shift_JIS), 936 (GBK),
/// 949 (Korean), 950 (Big5) and 54936 (GB18030, whose characters of four bytes read as two pairs).
bool isLeadByte(int codePage, uchar byte);

/// Whether a byte can follow such a lead byte as the second of its character. In all but 949 these include the
/// backslash and both braces.
bool isTrailByte(int codePage, uchar byte);
