#include "PageFrames.h"

#include <QFile>
#include <QScopeGuard>

// The C interface, because the C++ headers of version 11.3 do not compile as C++20.
#include <qpdf/qpdf-c.h>

namespace {

constexpr int quarterTurn = 90;
/// What the engine takes for a page that gives no size.
constexpr QRectF letterPaper(0, 0, 612, 792);

QRectF boxOr(qpdf_data file, qpdf_oh box, const QRectF &fallback)
{
    if (!qpdf_oh_is_array(file, box) || qpdf_oh_get_array_n_items(file, box) != 4)
        return fallback;
    const auto number = [=](int at) { return qpdf_oh_get_numeric_value(file, qpdf_oh_get_array_item(file, box, at)); };
    const QRectF given = QRectF(QPointF(number(0), number(1)), QPointF(number(2), number(3))).normalized();
    return given.isEmpty() ? fallback : given;
}

PageFrame frameOf(qpdf_data file, qpdf_oh page)
{
    const auto attribute = [=](const char *name) { return qpdf_oh_get_key(file, page, name); };
    const QRectF paper = boxOr(file, attribute("/MediaBox"), letterPaper);
    int degrees = 0;
    qpdf_oh_get_value_as_int(file, attribute("/Rotate"), &degrees);
    return {boxOr(file, attribute("/CropBox"), paper) & paper, (degrees / quarterTurn % 4 + 4) % 4};
}

} // namespace

QTransform PageFrame::toDrawnPage() const
{
    // The engine counts down from the drawn page's height, but from the file's origin.
    const double drawnHeight = quarterTurns % 2 == 0 ? crop.height() : crop.width();
    const QRectF placedCrop(crop.left(), drawnHeight - crop.bottom(), crop.width(), crop.height());
    const QTransform turn = QTransform().rotate(quarterTurns * quarterTurn);
    const QPointF corner = turn.mapRect(placedCrop).topLeft();
    return turn * QTransform::fromTranslate(-corner.x(), -corner.y());
}

QList<PageFrame> readPageFrames(const QString &path)
{
    qpdf_data file = qpdf_init();
    const auto cleanUp = qScopeGuard([&file] {
        // An error that nobody has fetched would be printed.
        qpdf_get_error(file);
        qpdf_cleanup(&file);
    });
    qpdf_silence_errors(file);
    qpdf_set_suppress_warnings(file, QPDF_TRUE);
    if (qpdf_read(file, QFile::encodeName(path).constData(), nullptr) & QPDF_ERRORS
        || qpdf_push_inherited_attributes_to_page(file) & QPDF_ERRORS)
        return {};

    QList<PageFrame> frames;
    for (int page = 0, count = qpdf_get_num_pages(file); page < count; ++page)
        frames.append(frameOf(file, qpdf_get_page_n(file, size_t(page))));
    return frames;
}
