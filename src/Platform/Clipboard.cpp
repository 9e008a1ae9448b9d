#include "Platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

void copyToClipboard(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}
