#pragma once

#include "Core/Observation.h"
#include "Core/TaskSlot.h"
#include "Services/Documents/PdfEngine.h"

class PdfFile;

/// One PDF being read: the page, the scale and the search. It outlives its view, so that all three are still there
/// after a visit to the extracted text.
class PDFReaderController {
public:
    /// Null while there is none to show.
    QProperty<std::shared_ptr<PdfFile>> document;
    QProperty<bool> isLoadingDocument{false};
    QProperty<bool> loadFailed{false};
    /// Why it failed: the engine gave up on the document, on opening it or on a page. Its memory is given back.
    QProperty<bool> tooLarge{false};

    /// Counts from 1. The view keeps it up to date as the user scrolls.
    QProperty<int> currentPage{1};
    /// The scale at which the pages fill the view's width. The view keeps it up to date.
    QProperty<double> fittedScale{1};

    /// As it was typed.
    QProperty<QString> searchQuery;
    QProperty<bool> isSearching{false};
    QProperty<QList<PdfRange>> matches;
    QProperty<int> activeMatchIndex{0};

    /// For the view: bring `currentPage`, or the active match, into sight.
    Signal<> pageRequested, matchRequested;

    int pageCount() const;
    double scaleFactor() const { return m_chosenScale.value().value_or(fittedScale.value()); }
    int scalePercent() const;
    int matchCount() const { return int(matches.value().size()); }
    std::optional<PdfRange> activeMatch() const;

    /// A file that cannot be opened sets `loadFailed`.
    Task<> loadDocument(QString path);
    void closeDocument();

    /// Does nothing for a page that the document does not have.
    void goToPage(int page);
    void zoomIn();
    void zoomOut();
    void fitToWidth() { m_chosenScale = std::nullopt; }

    /// Unless `immediate`, waits a moment for more typing.
    void performSearch(const QString &query, bool immediate);
    void nextMatch() { stepMatch(1); }
    void previousMatch() { stepMatch(-1); }
    /// Forgets the query and its matches.
    void clearSearch();

private:
    void setDocument(std::shared_ptr<PdfFile> file);
    Task<> giveUp(const PdfFile *broken);
    Task<> search(QString path, QString term, bool immediate);
    void setMatches(const QList<PdfRange> &found);
    void stepMatch(int step);

    QProperty<std::optional<double>> m_chosenScale;
    Subscription m_breakage;
    TaskSlot m_search, m_giveUp;
};
