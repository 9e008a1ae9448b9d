/*
 * Reads the geometry and links of a PDF's pages with qpdf, and converts between the file's
 * coordinates and those of the page as drawn. `readFilePages` first gathers a frame and the raw
 * links for each page, then maps the links in a second pass, since a link may point to a page
 * further on. File coordinates count up from the file's origin, whereas drawn ones count down from
 * the top left corner of the cropped and turned page. Missing or malformed entries fall back to
 * defaults or are dropped, and a file that cannot be read gives an empty list.
 */
#include "PageFrames.h"

#include <QFile>
#include <QScopeGuard>

#include <cstring>

// The C interface, because the C++ headers of version 11.3 do not compile as C++20.
#include <qpdf/qpdf-c.h>

namespace {

constexpr int quarterTurn = 90;
/// What the engine takes for a page that gives no size.
constexpr QRectF letterPaper(0, 0, 612, 792);
/// Name trees nest a few levels; a damaged one may nest for ever.
constexpr int deepestNameTree = 32;
/// A damaged page may hold no end of them.
constexpr qsizetype mostLinksOnAPage = 2000;

QRectF boxOr(qpdf_data file, qpdf_oh box, const QRectF &fallback)
{
    if (!qpdf_oh_is_array(file, box) || qpdf_oh_get_array_n_items(file, box) != 4)
        return fallback;
    const auto number = [=](int at) { return qpdf_oh_get_numeric_value(file, qpdf_oh_get_array_item(file, box, at)); };
    // A box may name any two opposite corners: `[612 792 0 0]` becomes the same rectangle as `[0 0
    // 612 792]`. One without area counts as missing.
    const QRectF given = QRectF(QPointF(number(0), number(1)), QPointF(number(2), number(3))).normalized();
    return given.isEmpty() ? fallback : given;
}

PageFrame frameOf(qpdf_data file, qpdf_oh page)
{
    const auto attribute = [=](const char *name) { return qpdf_oh_get_key(file, page, name); };
    const QRectF paper = boxOr(file, attribute("/MediaBox"), letterPaper);
    int degrees = 0;
    qpdf_oh_get_value_as_int(file, attribute("/Rotate"), &degrees);
    // The remainder of a negative number is negative in C++, hence the added 4: -90 gives -1, then
    // 3 quarter turns, and 450 gives 5, then 1. The crop box is cut to the paper.
    return {boxOr(file, attribute("/CropBox"), paper) & paper, (degrees / quarterTurn % 4 + 4) % 4};
}

// A page of -1 means that the destination leads nowhere in this file.
struct Destination {
    int page = -1;
    std::optional<QPointF> point;
};

/// A named destination, in the catalogue's dictionary of them or its name tree.
qpdf_oh namedDestination(qpdf_data file, qpdf_oh tree, const char *name, int depth = 0)
{
    // The root has depth 0, so nodes down to depth 32 are still searched. The limit also ends the
    // recursion when a node is its own descendant.
    if (depth > deepestNameTree || !qpdf_oh_is_dictionary(file, tree))
        return qpdf_oh_new_null(file);
    const qpdf_oh names = qpdf_oh_get_key(file, tree, "/Names");
    for (int at = 0; at + 1 < qpdf_oh_get_array_n_items(file, names); at += 2) {
        if (std::strcmp(qpdf_oh_get_utf8_value(file, qpdf_oh_get_array_item(file, names, at)), name) == 0)
            return qpdf_oh_get_array_item(file, names, at + 1);
    }
    const qpdf_oh kids = qpdf_oh_get_key(file, tree, "/Kids");
    for (int at = 0; at < qpdf_oh_get_array_n_items(file, kids); ++at) {
        const qpdf_oh found = namedDestination(file, qpdf_oh_get_array_item(file, kids, at), name, depth + 1);
        if (!qpdf_oh_is_null(file, found))
            return found;
    }
    return qpdf_oh_new_null(file);
}

/// `[page /XYZ left top zoom]` and its kin, or the name of one. The point is in the target page's own coordinates.
Destination destinationOf(qpdf_data file, qpdf_oh destination)
{
    const qpdf_oh root = qpdf_get_root(file);
    if (qpdf_oh_is_name(file, destination)) {
        const qpdf_oh named =
            qpdf_oh_get_key(file, qpdf_oh_get_key(file, root, "/Dests"), qpdf_oh_get_name(file, destination));
        destination = named;
    } else if (qpdf_oh_is_string(file, destination)) {
        const qpdf_oh tree = qpdf_oh_get_key(file, qpdf_oh_get_key(file, root, "/Names"), "/Dests");
        destination = namedDestination(file, tree, qpdf_oh_get_utf8_value(file, destination));
    }
    // A named destination may be a dictionary that holds the actual array under /D.
    if (qpdf_oh_is_dictionary(file, destination))
        destination = qpdf_oh_get_key(file, destination, "/D");
    if (!qpdf_oh_is_array(file, destination) || qpdf_oh_get_array_n_items(file, destination) < 2)
        return {};

    const auto item = [&](int at) { return qpdf_oh_get_array_item(file, destination, at); };
    // Negative when the first item is not one of this file's pages.
    const int page = qpdf_find_page_by_oh(file, item(0));
    if (page < 0)
        return {};
    const auto number = [&](int at) {
        return qpdf_oh_is_number(file, item(at)) ? std::optional(qpdf_oh_get_numeric_value(file, item(at)))
                                                 : std::nullopt;
    };
    const char *kind = qpdf_oh_is_name(file, item(1)) ? qpdf_oh_get_name(file, item(1)) : "";
    // Either coordinate may be null or left out and then counts as 0; without both there is no
    // point. `[page /XYZ null 700 0]` gives (0, 700).
    if (std::strcmp(kind, "/XYZ") == 0 && (number(2) || number(3)))
        return {page, QPointF(number(2).value_or(0), number(3).value_or(0))};
    // These kinds carry only a top edge, so the point lies at the left, at 0.
    if (std::strcmp(kind, "/FitH") == 0 || std::strcmp(kind, "/FitBH") == 0) {
        if (const auto top = number(2))
            return {page, QPointF(0, *top)};
    }
    // Other kinds, such as /Fit, lead to the page as a whole.
    return {page, std::nullopt};
}

PdfLink linkOf(qpdf_data file, qpdf_oh annotation)
{
    PdfLink link;
    const qpdf_oh action = qpdf_oh_get_key(file, annotation, "/A");
    if (qpdf_oh_is_dictionary(file, action)) {
        const qpdf_oh kind = qpdf_oh_get_key(file, action, "/S");
        if (qpdf_oh_is_name_and_equals(file, kind, "/URI")) {
            link.address = QUrl(QString::fromUtf8(qpdf_oh_get_utf8_value(file, qpdf_oh_get_key(file, action, "/URI"))));
            return link;
        }
        // Actions of other kinds give neither a page nor an address to follow.
        if (!qpdf_oh_is_name_and_equals(file, kind, "/GoTo"))
            return link;
    }
    // An action holds its destination under /D. Only an annotation without an action is asked for
    // its own /Dest.
    const Destination destination = destinationOf(file,
        qpdf_oh_get_key(file, qpdf_oh_is_dictionary(file, action) ? action : annotation,
            qpdf_oh_is_dictionary(file, action) ? "/D" : "/Dest"));
    link.page = destination.page;
    link.point = destination.point;
    return link;
}

QList<PdfLink> linksOf(qpdf_data file, qpdf_oh page)
{
    QList<PdfLink> links;
    const qpdf_oh annotations = qpdf_oh_get_key(file, page, "/Annots");
    // The limit counts the links kept, not the annotations looked at.
    for (int at = 0; at < qpdf_oh_get_array_n_items(file, annotations) && links.size() < mostLinksOnAPage; ++at) {
        const qpdf_oh annotation = qpdf_oh_get_array_item(file, annotations, at);
        if (!qpdf_oh_is_name_and_equals(file, qpdf_oh_get_key(file, annotation, "/Subtype"), "/Link"))
            continue;
        PdfLink link = linkOf(file, annotation);
        link.area = boxOr(file, qpdf_oh_get_key(file, annotation, "/Rect"), {});
        // A link needs both an area to click and somewhere to lead.
        if (!link.area.isEmpty() && (link.page >= 0 || link.address.isValid()))
            links.append(link);
    }
    return links;
}

} // namespace

QTransform PageFrame::fromFile() const
{
    const double drawnHeight = quarterTurns % 2 == 0 ? crop.height() : crop.width();
    // Qt applies the left factor first: the flip turns upward coordinates into downward ones, as
    // `toDrawnPage` expects. On an unturned page of 612 by 792, the file's (100, 700) becomes
    // (100, 92).
    return QTransform(1, 0, 0, -1, 0, drawnHeight) * toDrawnPage();
}

QTransform PageFrame::toDrawnPage() const
{
    // The engine counts down from the drawn page's height, but from the file's origin.
    const double drawnHeight = quarterTurns % 2 == 0 ? crop.height() : crop.width();
    // On a 612 by 792 page with one quarter turn, the drawn height is 612 and the crop's top lies
    // at 612 - 792 = -180. The file's (100, 700) is flipped to (100, -88), turned to (88, 100) and
    // shifted by 612 to (700, 100), on a drawn page of 792 by 612.
    const QRectF placedCrop(crop.left(), drawnHeight - crop.bottom(), crop.width(), crop.height());
    const QTransform turn = QTransform().rotate(quarterTurns * quarterTurn);
    // Turning about the origin carries the crop away from it; moving its new top left corner back
    // to (0, 0) corrects that and the crop's own offset together.
    const QPointF corner = turn.mapRect(placedCrop).topLeft();
    return turn * QTransform::fromTranslate(-corner.x(), -corner.y());
}

QList<FilePage> readFilePages(const QString &path, const QByteArray &bytes)
{
    qpdf_data file = qpdf_init();
    const auto cleanUp = qScopeGuard([&file] {
        // An error that nobody has fetched would be printed.
        qpdf_get_error(file);
        qpdf_cleanup(&file);
    });
    qpdf_silence_errors(file);
    qpdf_set_suppress_warnings(file, QPDF_TRUE);
    const QByteArray name = QFile::encodeName(path);
    // With bytes given, the path serves only as the name of the document and the file is not
    // opened.
    const QPDF_ERROR_CODE read = bytes.isEmpty() ? qpdf_read(file, name.constData(), nullptr)
                                                 : qpdf_read_memory(file, name.constData(), bytes.constData(),
                                                       static_cast<unsigned long long>(bytes.size()), nullptr);
    // The result is a set of flags, so mere warnings let a damaged but readable file through.
    // Boxes and rotation may be inherited from a parent node, and `frameOf` looks at the page
    // alone, so they are pushed down to the pages first.
    if (read & QPDF_ERRORS || qpdf_push_inherited_attributes_to_page(file) & QPDF_ERRORS)
        return {};

    QList<FilePage> pages;
    for (int page = 0, count = qpdf_get_num_pages(file); page < count; ++page) {
        const qpdf_oh handle = qpdf_get_page_n(file, size_t(page));
        pages.append({frameOf(file, handle), linksOf(file, handle)});
    }
    // Links lead to places in the pages' own coordinates, which are known only now.
    for (FilePage &page : pages) {
        for (PdfLink &link : page.links) {
            // The area lies on the page that holds the link, but the point on the page it leads
            // to, so each is mapped by a different frame.
            link.area = page.frame.fromFile().mapRect(link.area);
            if (link.point && link.page < pages.size())
                link.point = pages[link.page].frame.fromFile().map(*link.point);
        }
    }
    return pages;
}
