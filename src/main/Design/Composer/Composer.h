#pragma once

#include "Design/Kit/View.h"

#include <QImage>

namespace ui {

struct ComposerOptions {
    Text placeholder{};
    double fontSize = 14;
    /// The composer grows with its text between these heights, and scrolls beyond.
    Bound<int> minHeight = 28;
    int maxHeight = 160;
    /// The text cannot be edited or sent, but keeps the focus and can be selected.
    Flag isDisabled = false;
    /// Return was pressed, without Shift and outside a composition. The binding is up to date.
    Action onSubmit{};
    /// Without these, images and files paste as text, if at all.
    std::function<void(const QImage &)> onPasteImage{};
    std::function<void(const QList<QUrl> &)> onPasteFileURLs{};
};

/// The message input: plain text on no background. Half-composed input never reaches `text`, and is never overwritten
/// by it.
View composer(Binding<QString> text, ComposerOptions options = {});

} // namespace ui
