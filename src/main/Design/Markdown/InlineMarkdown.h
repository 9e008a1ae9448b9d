#pragma once

#include <QList>
#include <QString>

/// A text with its inline markup taken out, and the stretches that the markup styled.
struct InlineText {
    struct Span {
        enum class Style { emphasis, strong, code, strikethrough, link };

        Style style;
        int start = 0;
        int length = 0;
        QString address = {}; // link

        bool operator==(const Span &) const = default;
    };

    QString text;
    QList<Span> spans = {};
};

/// A link as the reader meets it: where it leads, and the words that it shows.
struct MarkdownLink {
    QString address;
    QString words;

    bool isEmpty() const { return address.isEmpty(); }
};

/// Reads emphasis, code spans and links only. Spaces and line breaks stay, HTML is text, and an image is its
/// description.
InlineText parseInline(const QString &source);
