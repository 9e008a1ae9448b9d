#pragma once

#include "Services/Documents/PdfHelperProtocol.h"

/// The engine's document, with what it leaves out read from the file by another parser. Null unless opened.
std::pair<PdfHelper::Opening, std::unique_ptr<PdfDocument>> openQtPdf(const QString &path);
