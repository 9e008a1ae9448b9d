#pragma once

#include "Core/Task.h"
#include "Services/Documents/PdfEngine.h"

/// A common word in a long document must not flood it with highlights.
inline constexpr qsizetype mostPdfSearchHits = 500;

/// Where `term` occurs, whatever its case, in page order and without overlaps. It scans a copy of its own on a worker,
/// so the pages in sight go on being drawn. A file that cannot be opened has no hits.
Task<QList<PdfRange>> searchPdf(QString path, QString term);
