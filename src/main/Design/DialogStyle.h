/*
 * A proxy over Qt's Fusion style whose measuring hooks set sizes and insets and whose drawing
 * hooks paint into the rectangles that result. It keeps no state between calls, so each hook works
 * from its option and widget alone. An override that does not handle a case passes it to the base
 * class, which a derived style has to do as well to keep this look.
 */
#pragma once

#include "Design/Color.h"

#include <QProxyStyle>

/// The theme's look for the controls of Qt's own file dialog, which stands in where the desktop offers none.
class DialogStyle : public QProxyStyle {
public:
    DialogStyle();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;
    QSize sizeFromContents(
        ContentsType type, const QStyleOption *option, const QSize &size, const QWidget *widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
        const QWidget *widget) const override;
    void drawPrimitive(
        PrimitiveElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    void drawControl(
        ControlElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
        const QWidget *widget) const override;
};

// Leaves the painter's pen, brush and hints as they were, so calls can be mixed with other
// painting.
void drawRounded(QPainter &painter, const QRectF &area, double radius, ui::Color fill, ui::Color border = {});
