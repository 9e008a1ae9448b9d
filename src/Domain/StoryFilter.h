#pragma once

#include "Core/Literals.h"

/// The search and the filters in force on the story market.
struct StoryFilter {
    QString q, company, creator;
    QString price = u"all"_s;
    QString kind = u"all"_s;
    QString sort = u"latest"_s;
    QString shelf = u"all"_s;
    QString since;
    QString similarTo; ///< A story's id; asks for the few stories most like it.

    /// The request path, with its query, of the catalog page that begins at `offset`.
    QString path(qint64 offset) const;

    bool operator==(const StoryFilter &) const = default;
};
