#pragma once

#include <QColor>
#include <QImage>

/// A soft shadow close around text, which keeps it legible over whatever lies behind the panel.
struct Halo {
    QColor color;
    /// The blur's radius, and how far it is shifted downward, in points.
    double radius = 0;
    double drop = 0;

    /// Paints the halo of what `picture` shows, behind it.
    void addTo(QImage &picture) const;
};
