#pragma once

#include <QtGlobal>

/// How much of a document's text is wanted, in user-perceived characters. The notice is not counted.
struct TextLimit {
    qsizetype maxChars = 0;
    bool appendTruncationNotice = false;
};

/// The most that is sent to the service of any one file.
inline constexpr TextLimit contextTextLimit{.maxChars = 45'000, .appendTruncationNotice = true};
