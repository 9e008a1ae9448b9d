#pragma once

#include <QString>

/// The display label of a record's state. A word without one is returned as it came.
QString localizedStatusLabel(const QString &status);

/// The title of a job's tracking state, or of the filter "all". A word without one is returned as it came.
QString jobStatusTitle(const QString &status);
