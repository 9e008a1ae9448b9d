/*
 * Finds a document renderer in a window by its type, runs the event loop until the renderer says
 * it is ready, and then hands it out or asks it for content.
 */
#include "support/ShownDocument.h"

#include "Design/Kit/View.h"
#include "Design/Web/WebDocumentWidget.h"
#include "Screens/Viewer/Pdf/PdfWidget.h"
#include "support/Testing.h"

namespace {

/// The last one, which is that of a sheet if one is open.
template <class Renderer> Renderer *rendererIn(const QWidget &window)
{
    Renderer *found = nullptr;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (auto *renderer = dynamic_cast<Renderer *>(widget); renderer && renderer->isVisible())
            found = renderer;
    }
    return found;
}

template <class Renderer> Renderer &awaitRenderer(const QWidget &window, bool (Renderer::*isReady)() const)
{
    const auto isThere = [&] {
        ui::settle();
        // Looked up anew on each pass, since the renderer may not exist yet, or may give way to
        // another while the window settles.
        const Renderer *renderer = rendererIn<Renderer>(window);
        return renderer && (renderer->*isReady)();
    };
    // Loading a document gets three times the usual patience, which is 90 s with testPatience at
    // 30 s.
    if (!waitUntil(isThere, 3 * testPatience))
        throw std::logic_error("The document was not shown.");
    return *rendererIn<Renderer>(window);
}

} // namespace

PdfWidget &drawnPdf(const QWidget &window)
{
    return awaitRenderer(window, &PdfWidget::isDrawn);
}

WebDocumentWidget &renderedPage(const QWidget &window)
{
    return awaitRenderer(window, &WebDocumentWidget::isRendered);
}

QVariant askPage(const QWidget &window, const QString &script)
{
    return await(renderedPage(window).evaluate(script));
}

QString pageText(const QWidget &window)
{
    return askPage(window, u"document.getElementById('container').innerText"_s).toString();
}
