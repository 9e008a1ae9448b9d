#pragma once

#include <QVariant>

class PdfWidget;
class QWidget;
class WebDocumentWidget;

// The renderers of the document viewer keep their content to themselves. These wait until the one in `window` has it
// ready, and throw if it never does.

PdfWidget &drawnPdf(const QWidget &window);
WebDocumentWidget &renderedPage(const QWidget &window);

/// The value of a script in the document page.
QVariant askPage(const QWidget &window, const QString &script);
/// The words that the document page shows.
QString pageText(const QWidget &window);
