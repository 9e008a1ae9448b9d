/*
 * Builds the bar for paging and zoom and the bar for searching a PDF. Both read the viewer model
 * and its pdfController through closures, so their figures follow the state, and clicks and typing
 * go back to the same two objects. The bars keep no state of their own.
 */
#include "Screens/Viewer/ViewerBars.h"

#include "Design/Kit.h"
#include "Screens/Viewer/DocumentViewerModel.h"

using namespace ui;

namespace {

// Digits of equal width keep a figure from jittering as its number changes. Callers add a minimum
// width where the count of digits may change too.
View figure(Text words)
{
    return label(std::move(words)).monospacedDigits().lineLimit(1).color(Theme::muted).fixedWidth();
}

// Both numbers appear as given, so callers pass a number that counts from one: 3 and 12 give "3 /
// 12".
QString outOf(int number, int count)
{
    return u"%1 / %2"_s.arg(number).arg(count);
}

// currentPage is shown unchanged, so it counts from one. The arrows ask for the neighbouring
// number without checking it against the page count; the range is left to goToPage.
View pageGroup(DocumentViewerModel *model)
{
    PDFReaderController *pdf = &model->pdfController;
    return row({
                   quietIconButton(u"chevron.left"_s, text("上一页", "Previous Page")).onClick([=] {
                       pdf->goToPage(pdf->currentPage - 1);
                   }),
                   figure([=] { return outOf(pdf->currentPage, pdf->pageCount()); })
                       .font(Theme::Type::footnote, Weight::Medium)
                       .minWidth(Theme::Size::pageCounter),
                   quietIconButton(u"chevron.right"_s, text("下一页", "Next Page")).onClick([=] {
                       pdf->goToPage(pdf->currentPage + 1);
                   }),
                   quietIconButton(u"magnifyingglass"_s, text("文档内搜索", "Search in PDF")).onClick([=] {
                       model->toggleSearchBar();
                   }),
               })
        .spacing(Theme::Space::tight);
}

// The percentage is also the button that resets the zoom, hence its hover background and help
// text.
View zoomGroup(DocumentViewerModel *model)
{
    return row(
        {
            quietIconButton(u"minus.magnifyingglass"_s, text("缩小", "Zoom Out")).onClick([=] { model->zoomOut(); }),
            figure([=] { return u"%1%"_s.arg(model->zoomPercent()); })
                .font(Theme::Type::caption, Weight::Medium)
                .minWidth(Theme::Size::zoomFigure)
                .height(Theme::Size::zoomFigureHeight)
                .background(Theme::clear.onHover(Theme::subtle), Theme::Radius::small)
                .onClick([=] { model->resetZoom(); })
                .help(text("重置缩放", "Reset Zoom")),
            quietIconButton(u"plus.magnifyingglass"_s, text("放大", "Zoom In")).onClick([=] { model->zoomIn(); }),
        })
        .spacing(Theme::Space::nudge);
}

View searchStatus(PDFReaderController *pdf)
{
    // activeMatchIndex counts from zero, so one is added for display: index 0 of 5 matches reads
    // "1 / 5".
    const View matches = group({
        figure([=] { return outOf(pdf->activeMatchIndex + 1, pdf->matchCount()); }),
        quietIconButton(u"chevron.up"_s, text("上一处", "Previous")).onClick([=] { pdf->previousMatch(); }),
        quietIconButton(u"chevron.down"_s, text("下一处", "Next")).onClick([=] { pdf->nextMatch(); }),
    });
    // A running search hides the figures behind a spinner, and "No matches" needs both an ended
    // search and a query. With an empty query and no matches, nothing is shown.
    return firstOf({
        {pdf->isSearching, spinner(Theme::Size::inlineSpinner)},
        {[=] { return pdf->matchCount() > 0; }, matches},
        {notEmpty(pdf->searchQuery), figure(text("无匹配", "No matches"))},
    });
}

} // namespace

View secondaryControlBar(DocumentViewerModel *model)
{
    // Only the page group depends on this flag. The spacer stays either way and keeps the zoom
    // group on the right.
    const Flag hasPages = [=] { return model->showsPageControls(); };
    return row({when(hasPages, pageGroup(model)), spacer(Theme::Space::small), zoomGroup(model)})
        .spacing(Theme::Space::small)
        .padding(Theme::Space::card, 0)
        .height(Theme::Size::viewerPageBar)
        .background(Theme::listPane.opacity(0.65));
}

View pdfSearchBar(DocumentViewerModel *model)
{
    PDFReaderController *pdf = &model->pdfController;
    // The field shows searchQuery but never writes it directly: each edit goes through
    // performSearch, which is relied on to update the query. Typing passes false, while submitting
    // passes true with the query as it stands.
    const Binding<QString> query(pdf->searchQuery, [=](const QString &typed) { pdf->performSearch(typed, false); });
    const View field =
        textField(query, {.placeholder = text("在 PDF 中搜索关键词…", "Find in PDF…"), .plain = true, .onSubmit = [=] {
                              pdf->performSearch(pdf->searchQuery, true);
                          }});

    // The field is there only while showSearchBar is set, so it is made anew, and can take the
    // focus, each time the bar opens. A spacer holds its place otherwise.
    return row({
                   icon(u"magnifyingglass"_s, Theme::Type::small).color(Theme::muted),
                   when(model->showSearchBar, field.font(Theme::Type::callout).autofocus(), spacer()),
                   searchStatus(pdf),
                   quietIconButton(u"xmark"_s, text("关闭搜索", "Close")).onClick([=] { model->toggleSearchBar(); }),
               })
        .font(Theme::Type::footnote)
        .spacing(Theme::Space::small)
        .padding(Theme::Space::large, Theme::Space::small)
        .background(Theme::listPane);
}
