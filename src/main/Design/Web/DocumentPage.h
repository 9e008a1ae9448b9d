#pragma once

#include "Core/Record.h"

/// All that the document page needs for one rendering.
struct RenderPayload {
    QString content, format;
    bool dark = false;
    double zoom = 1;
    int maxWidth = 0;
    QString copyLabel, copiedLabel, emptyLabel;

    bool operator==(const RenderPayload &) const = default;
};
BOOST_DESCRIBE_STRUCT(RenderPayload, (), (content, format, dark, zoom, maxWidth, copyLabel, copiedLabel, emptyLabel))

/// The files of resources/document as one self-contained page, whose policy lets no script run but its own.
const QString &documentPageHtml();

/// The script that has the page show `payload`.
QString renderCall(const RenderPayload &payload);
