/*
 * Builds the view of a PDF from the controller's state: a failure notice, or the pages with a
 * spinner above them while a document opens. Each document gets a PdfWidget of its own, bound to
 * the controller's properties. A change of scale lays the pages out again, while a change in the
 * matches only repaints them.
 */
#include "Screens/Viewer/Pdf/PdfView.h"

#include "Design/Engine/Element.h"
#include "Design/Kit.h"
#include "Screens/Viewer/Pdf/PDFReaderController.h"
#include "Screens/Viewer/Pdf/PdfWidget.h"

using namespace ui;

namespace {

constexpr Color deskColor = Color::dynamic(0xF1EFE8, 0x171614);

View pages(PDFReaderController *controller, const std::shared_ptr<PdfFile> &file)
{
    return embed([=](Element &owner) {
        auto *widget = new PdfWidget(*controller, file);
        const auto repaint = [widget](const auto &) { widget->viewport()->update(); };
        owner.bind(Number([=] { return controller->scaleFactor(); }), [widget](double) { widget->arrangePages(); });
        // The controller counts pages from 1, the widget from 0.
        owner.bind(Bound<int>(controller->currentPage), [widget](int page) { widget->describePage(page - 1); });
        owner.bind(Bound<QList<PdfRange>>(controller->matches), repaint);
        owner.bind(Bound<int>(controller->activeMatchIndex), repaint);
        return widget;
    });
}

} // namespace

View plexoraPDFView(PDFReaderController &controller)
{
    const View opening = spinner(Theme::Size::paneSpinner)
                             .padding(Theme::Space::card)
                             .background(Theme::surface.opacity(0.92), Theme::Radius::medium);
    const Phrase damaged = text("该 PDF 可能已损坏或受密码保护。", "This PDF may be corrupted or password-protected.");
    // The subtitle is a function, so it reads `tooLarge` when the notice is shown and not when the
    // view is built.
    const View failure = emptyState({
        .icon = u"doc.richtext"_s,
        .title = text("无法打开 PDF 文件", "Unable to Open PDF"),
        .subtitle = [&controller, damaged] { return controller.tooLarge ? pdfTooLarge()() : damaged(); },
    });
    // Without a document there is an empty view, over which the spinner can still appear.
    const auto document = [&controller](const std::shared_ptr<PdfFile> &file) {
        return file ? pages(&controller, file) : View();
    };
    return when(controller.loadFailed, failure,
        layers({switchOn(controller.document, document), when(controller.isLoadingDocument, opening)})
            .fill()
            .background(deskColor));
}
