#pragma once

#include "Core/Task.h"

#include <QString>

#include <variant>

/// Why LibreOffice made no PDF of an office file.
enum class OfficeFailure { notInstalled, unreadable, tookTooLong };

/// The path of the PDF that LibreOffice made of an office file, or why it made none.
using OfficeConversion = std::variant<QString, OfficeFailure>;

/// Has LibreOffice make a PDF of an office file, in the background, within the memory that helper programs have and a
/// minute of the clock, without running its macros or loading what the file links to. The latest results are kept for
/// next time.
Task<OfficeConversion> convertOfficeFileToPdf(QString path, QString fileExtension);
