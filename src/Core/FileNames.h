#pragma once

#include <QString>

/// What follows the last dot of the file's name, in lower case. Empty when the name has none, or only a leading one.
inline QString lowerExtension(QStringView path)
{
    const QStringView name = path.sliced(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.sliced(dot + 1).toString().toLower() : QString();
}
