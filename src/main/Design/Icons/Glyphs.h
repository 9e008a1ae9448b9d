#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRectF>
#include <QStringList>

class QPainter;

// Monochrome pictures, tinted like text. A name is either one of the icon set ("search", "chevronDown") or a symbol
// ("doc.text", "xmark"); resources/glyphs/table.txt lists them all. An unknown name ends a test build at once and is
// drawn as a question mark in a release.

/// Every name of the table.
QStringList glyphNames();

/// The side of the drawing of an icon that is framed to `size`: icons keep a little air inside their frame.
qreal iconSide(qreal size);
/// The side of the drawing of a symbol that stands beside text of `fontSize`.
qreal symbolSide(qreal fontSize);

/// Paints the largest square that fits `box`, centred and snapped to device pixels. Cached, so cheap in paint events.
void paintGlyph(QPainter &painter, const QRectF &box, const QString &name, const QColor &color,
    QFont::Weight weight = QFont::Normal);

/// Has `drawAhead` draw what `paintGlyph` will need for a square of `side` points at `scale` device pixels a point, so
/// that the first paint of a view that is being built finds the glyph drawn and only tints it.
void prepareGlyph(const QString &name, qreal side, qreal scale, QFont::Weight weight = QFont::Normal);

/// For menus, actions and the tray.
QIcon glyphIcon(const QString &name, const QColor &color);
