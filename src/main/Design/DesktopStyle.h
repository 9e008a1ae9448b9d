/*
 * Builds on DialogStyle, and through it on Fusion, by overriding the palette, icon, measuring and
 * painting hooks that Qt calls for a widget. The class holds no fields, so what a hook needs comes
 * in with its arguments. subElementRect is not overridden here, so a framed line edit keeps the
 * text inset that DialogStyle gives it.
 */
#pragma once

#include "Design/DialogStyle.h"

/// The theme's look for what Qt draws itself: scroll bars, tooltips, the menu bar, menus and file dialogs.
class DesktopStyle final : public DialogStyle {
public:
    QPalette standardPalette() const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override;
    using DialogStyle::polish;
    // Declaring this overload alone would hide the base overloads for palettes and applications,
    // which the using line above keeps visible.
    void polish(QWidget *widget) override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;
    int styleHint(
        StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *data) const override;
    QSize sizeFromContents(
        ContentsType type, const QStyleOption *option, const QSize &size, const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
        const QWidget *widget) const override;
    void drawPrimitive(
        PrimitiveElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    void drawControl(
        ControlElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
        const QWidget *widget) const override;
};
