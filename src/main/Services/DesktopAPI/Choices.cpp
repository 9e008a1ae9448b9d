/*
 * Builds the label of a job from its optional company and title.
 */
#include "Services/DesktopAPI/Choices.h"

#include <QStringList>

QString Choices::Job::label() const
{
    QStringList parts{company.value_or(QString()), title.value_or(QString())};
    // Qt treats null and empty strings as equal, so a company that is present but empty goes too
    // and leaves no stray separator.
    parts.removeAll(QString());
    return parts.join(" · ");
}
