#pragma once

#include <QString>

void copyToClipboard(const QString &text);
/// Empty if the clipboard holds no text.
QString clipboardText();
