#pragma once

#include <QDir>
#include <QUrl>

/// What follows the last dot of the file's name, in lower case. Empty when the name has none, or only a leading one.
inline QString lowerExtension(QStringView path)
{
    const QStringView name = path.sliced(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.sliced(dot + 1).toString().toLower() : QString();
}

/// The file's name without its folders and its extension.
inline QString fileStem(QStringView path)
{
    const QStringView name = path.sliced(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return (dot > 0 ? name.first(dot) : name).toString();
}

/// The clean paths of those URLs that name local files.
inline QStringList localPaths(const QList<QUrl> &urls)
{
    QStringList paths;
    for (const QUrl &url : urls) {
        if (url.isLocalFile())
            paths.append(QDir::cleanPath(url.toLocalFile()));
    }
    return paths;
}
