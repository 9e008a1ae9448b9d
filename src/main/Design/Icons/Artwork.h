#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

// The coloured pictures: the illustrations of empty states and the small art icons. They are drawn for the theme that
// is current while painting, cached, and centred in their box.

enum class DesktopEmptyArtwork { jobs, search, resumes, documents, audio, questions, offers, conversations };

/// An illustration is this much as high as it is wide.
inline constexpr qreal emptyArtworkAspect = 0.72;

/// The picture that suits a symbol name, for screens that name only a symbol.
DesktopEmptyArtwork inferredArtwork(const QString &symbol);

void paintEmptyArtwork(QPainter &painter, const QRectF &box, DesktopEmptyArtwork artwork);
/// Starts drawing the picture that a box of `side` will paint first, on a drawing thread, while its view is built and
/// laid out; `scale` is its device pixel ratio.
void prepareEmptyArtwork(DesktopEmptyArtwork artwork, QSizeF side, qreal scale);

/// `name` is "EmptyResume", "ArtVoiceWave", "ProfileCareer", "ProfilePrep" or "ProfilePlan"; for any other the symbol
/// is drawn in ink.
void paintArtIcon(QPainter &painter, const QRectF &box, const QString &name, const QString &fallbackSymbol);
/// As prepareEmptyArtwork(), for an art icon; a symbol drawn in its place is prepared as glyphs are.
void prepareArtIcon(const QString &name, QSizeF side, qreal scale);

/// A scene that covers all of `box` and keeps its proportions: what overflows is cut off.
void paintScene(QPainter &painter, const QRectF &box, const QString &name);
