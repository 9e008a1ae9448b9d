#pragma once

#include <QString>

/// The heading of an empty chat, for an hour from 0 to 23. Without a name it is a question instead.
QString timeGreeting(int hour, const QString &userName);
