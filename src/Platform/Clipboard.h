#pragma once

#include <QStringList>

class QImage;

void copyToClipboard(const QString &text);
/// Empty if the clipboard holds no text.
QString clipboardText();
/// The paths of the local files that were copied, if any were.
QStringList clipboardFiles();
/// Null if the clipboard holds no image.
QImage clipboardImage();
