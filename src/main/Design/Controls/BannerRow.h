#pragma once

#include "Design/Kit/View.h"

namespace ui {

struct BannerParts {
    View symbol{};
    View words{};
    /// One button, or a row of them.
    View buttons{};
    View dismiss{};
};

/// The inside of a banner, across the width offered; give it its padding and background. Where it is narrow, the
/// buttons go under the words, which they would otherwise squeeze.
View bannerRow(BannerParts parts, int spacing = Theme::Space::control);

} // namespace ui
