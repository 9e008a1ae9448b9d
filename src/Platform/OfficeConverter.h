#pragma once

#include "Core/Task.h"

#include <QString>

/// The path of a PDF that LibreOffice made of an office file, in the background and without running its macros. None
/// if LibreOffice is not installed, cannot read the file or takes too long. The latest results are kept for next time.
Task<std::optional<QString>> convertOfficeFileToPdf(QString path, QString fileExtension);
