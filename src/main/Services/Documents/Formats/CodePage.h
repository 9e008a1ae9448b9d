#pragma once

#include <QByteArrayView>
#include <QString>

inline constexpr int westernCodePage = 1252;

/// Decodes bytes written in a Windows code page (936 is GBK, 950 is Big5, 437 and 850 those of DOS, 10000 Mac Roman).
/// An unknown one reads as Latin-1.
QString decodeCodePage(QByteArrayView bytes, int codePage);
