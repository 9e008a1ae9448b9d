/*
 * Opens a PDF on a worker, takes the page sizes there once, and closes the document on a worker
 * too. Document and queue sit in a shared block that each job holds by its own pointer, so a job
 * never depends on the PdfFile still being there.
 */
#include "Services/Documents/PdfFile.h"

#include "Core/Phrase.h"
#include "Core/TaskSlot.h"

namespace {

/// The limits of the format, which a damaged file may ignore.
constexpr QSizeF smallestPage(3, 3);
constexpr QSizeF largestPage(14'400, 14'400);

QList<QSizeF> pageSizesOf(const PdfDocument &document)
{
    QList<QSizeF> sizes;
    for (int page = 0; page < document.pageCount(); ++page)
        sizes.append(document.pageSize(page).expandedTo(smallestPage).boundedTo(largestPage));
    return sizes;
}

} // namespace

Task<std::shared_ptr<PdfFile>> PdfFile::open(QString path)
{
    const std::shared_ptr<PdfFile> file(new PdfFile(path));
    const auto load = [shared = file->m_shared, path] {
        shared->document = openPdf(path);
        return pageSizesOf(*shared->document);
    };
    file->m_pageSizes = co_await onWorker(load, &file->m_shared->queue);
    if (file->m_pageSizes.isEmpty())
        throw Failure(text("PDF 没有任何页面。", "The PDF has no pages."));
    co_return file;
}

PdfFile::~PdfFile()
{
    // Runs off the queue, because it waits for that queue to fall idle before it drops the
    // document.
    spawn(onWorker([shared = m_shared] {
        shared->queue.waitUntilIdle();
        shared->document.reset();
    }));
}
