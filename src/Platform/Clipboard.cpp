/*
 * Passes text, file paths and images between the application and the desktop clipboard, which
 * needs a running QGuiApplication.
 */
#include "Platform/Clipboard.h"

#include "Core/FileNames.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>

void copyToClipboard(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

QStringList clipboardFiles()
{
    const QMimeData *contents = QGuiApplication::clipboard()->mimeData();
    // mimeData() can be null, which counts here as no files.
    return contents ? localPaths(contents->urls()) : QStringList();
}

QImage clipboardImage()
{
    return QGuiApplication::clipboard()->image();
}
