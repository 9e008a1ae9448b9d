/*
 * Opens the file anew on a worker and collects the places of a term page by page, giving an empty
 * list if that fails.
 */
#include "Services/Documents/PdfSearch.h"

#include "Core/Worker.h"

namespace {

QList<PdfRange> scan(PdfDocument &document, const QString &term, const std::stop_token &stop)
{
    QList<PdfRange> hits;
    // Asked before each page and each hit, so the cap also holds within one page.
    const auto wantsMore = [&] { return hits.size() < mostPdfSearchHits && !stop.stop_requested(); };
    for (int page = 0; page < document.pageCount() && wantsMore(); ++page) {
        const QString content = document.pageText(page);
        qsizetype from = 0;
        while (wantsMore() && (from = content.indexOf(term, from, Qt::CaseInsensitive)) >= 0) {
            hits.append({page, int(from), int(term.size())});
            // Going on behind the whole hit keeps hits apart: "aa" in "aaaa" is found at 0 and 2,
            // not at 1.
            from += term.size();
        }
    }
    return hits;
}

} // namespace

Task<QList<PdfRange>> searchPdf(QString path, QString term)
{
    const auto hits = co_await attempt(
        onWorker([path, term](const std::stop_token &stop) { return scan(*openPdf(path), term, stop); }));
    co_return hits.value_or(QList<PdfRange>());
}
