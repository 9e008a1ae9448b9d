#pragma once

#include "Core/Observation.h"
#include "Core/Worker.h"
#include "Services/Documents/PdfEngine.h"

/// An open PDF as the main thread may use it. The engine has one lock for all documents, so every call into it, even
/// closing, is left to a worker: always the same, as each thread's allocator would keep a few pages' worth of memory.
class PdfFile {
public:
    /// Fails for a file that is missing, damaged, locked or without pages.
    static Task<std::shared_ptr<PdfFile>> open(QString path);

    ~PdfFile();
    Q_DISABLE_COPY_MOVE(PdfFile)

    const QString &path() const { return m_path; }
    /// In points; never empty.
    const QList<QSizeF> &pageSizes() const { return m_pageSizes; }
    int pageCount() const { return int(m_pageSizes.size()); }

    /// What `question` makes of the document on a worker. It must capture by value. When the engine gives up on the
    /// document, this fails with PdfTooLarge, as does every later question, and `broken` is told.
    template <class Question> auto ask(Question question) const
    {
        return asked(onWorker([shared = m_shared, question] { return question(*shared->document); }, &m_shared->queue));
    }

    Signal<> broken;

private:
    template <class T> Task<T> asked(Task<T> answer) const
    {
        try {
            co_return co_await std::move(answer);
        } catch (const PdfTooLarge &) {
            broken.notify();
            throw;
        }
    }

    struct Shared {
        std::unique_ptr<PdfDocument> document;
        WorkerQueue queue;
    };

    explicit PdfFile(QString path) : m_path(std::move(path)) {}

    const QString m_path;
    QList<QSizeF> m_pageSizes;
    const std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
};
