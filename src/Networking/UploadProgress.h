#pragma once

#include "Core/Literals.h"

#include <QString>

#include <algorithm>
#include <cmath>

/// How far a file upload has come. Every upload reports it, and every view shows it the same way.
struct UploadProgress {
    /// From 0 to 1.
    double fraction = 0;

    /// A whole percentage, which says 100 only once everything is sent.
    int percent() const
    {
        if (!std::isfinite(fraction))
            return 0;
        return static_cast<int>(std::floor(std::clamp(fraction, 0.0, 1.0) * 100));
    }
    /// "42%".
    QString percentText() const { return u"%1%"_s.arg(percent()); }

    bool operator==(const UploadProgress &) const = default;
};
