#pragma once

#include "Core/TaskSlot.h"
#include "Services/Documents/PdfEngine.h"

#include <map>

class PdfFile;

/// The pictures and highlights of the pages in and near sight, fetched one at a time. It forgets all other pages, so a
/// long document takes no more memory than a short one.
class PdfPageCache {
public:
    /// How a page is to look.
    struct Wish {
        int page = 0;
        QSize pixels;
        QList<PdfRange> matches;
        PdfRange selection;
    };

    /// What there is of a page. It may still be that of an earlier wish.
    struct Page {
        QImage picture;
        QSize pixels;
        /// Known once the page has been drawn.
        QList<PdfLink> links;
        QList<PdfRange> matches;
        QList<PdfBoxes> matchBoxes; ///< One for each of `matches`.
        PdfRange selection;
        PdfBoxes selectionBoxes;
    };

    PdfPageCache(std::shared_ptr<PdfFile> file, std::function<void()> changed);

    /// Takes the place of the earlier wishes. The most urgent comes first.
    void want(QList<Wish> wishes);
    Page page(int index) const;

private:
    Task<> fulfil();
    std::optional<Task<>> nextStep();
    Task<> fetchPicture(Wish wish);
    Task<> fetchSelection(Wish wish);
    Task<> fetchMatches(Wish wish);

    const std::shared_ptr<PdfFile> m_file;
    const std::function<void()> m_changed;
    QList<Wish> m_wishes;
    std::map<int, Page> m_pages;
    TaskSlot m_fetching;
};
