#pragma once

#include <QString>

/// The language that the user chose, or else the system's, without script or region: "zh", "en", "ja".
QString preferredLanguageCode();

/// The language in which the service is to write: "zh", or "en" for every other preference.
QString requestLanguage();
