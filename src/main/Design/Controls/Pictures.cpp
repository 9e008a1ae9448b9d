/*
 * Wraps painting functions in canvases of a fixed size. Illustrations and icons also get a hook
 * that prepares the artwork for the element's device pixel ratio, apart from the painting itself.
 */
#include "Design/Controls/Pictures.h"

#include "Design/Engine/Element.h"
#include "Design/Icons/Brand.h"
#include "Design/Kit/Content.h"

namespace ui {

View quorvantaMark(int size)
{
    // The mark's own glow would be cut off at the view's edge, so a disc hidden behind the bubble casts it.
    const View glow = circle(Theme::brandAzure, size * 3 / 4)
                          .shadow(Theme::brandAzure.opacity(0.4), 0.18 * size, qRound(0.06 * size));
    return canvas(paintBareBrandMark).frame(size, qRound(size * brandMarkAspect)).underlay(glow);
}

View brandBadge(int size)
{
    return canvas(paintBrandBadge)
        .frame(size, size)
        .background(Theme::brandBadgeSurface, 0.26 * size)
        .shadow(Theme::brandAzure.opacity(0.14), 4, 1);
}

View emptyIllustration(DesktopEmptyArtwork artwork, int width)
{
    // The height is rounded once here, so the frame and the size prepared for are the same whole
    // numbers.
    const QSizeF side(width, qRound(width * emptyArtworkAspect));
    return canvas([artwork](QPainter &painter, const QRectF &box) { paintEmptyArtwork(painter, box, artwork); })
        .frame(int(side.width()), int(side.height()))
        .with([=](Element &element) { prepareEmptyArtwork(artwork, side, element.devicePixelRatioF()); });
}

View artIcon(QString name, int size, QString fallbackSymbol)
{
    // Only `name` is prepared ahead; the fallback symbol is passed to the painter alone.
    return canvas([=](QPainter &painter, const QRectF &box) { paintArtIcon(painter, box, name, fallbackSymbol); })
        .frame(size, size)
        .with([=](Element &element) { prepareArtIcon(name, QSizeF(size, size), element.devicePixelRatioF()); });
}

} // namespace ui
