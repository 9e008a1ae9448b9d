#pragma once

#include "Design/Kit/View.h"

// Text input. Fields take the font and colour of the views around them, and all the width they are offered.

namespace ui {

struct FieldOptions {
    Text placeholder{};
    /// Without the box, to be dressed by the caller.
    bool plain = false;
    bool secure = false;
    /// Return was pressed.
    Action onSubmit{};
};
View textField(Binding<QString> text, FieldOptions options = {});

struct EditorOptions {
    Text placeholder{};
    bool plain = false;
    int minLines = 1;
    /// The editor grows with its text up to this many lines. With 0 it takes the height it is offered.
    int maxLines = 0;
    /// If given, Return submits and Shift+Return starts a line.
    Action onSubmit{};
};
View textEditor(Binding<QString> text, EditorOptions options = {});

/// Dresses a plain field, which brings its padding, in a tinted box whose outline shows the focus.
View filledBox(View field, double radius);

/// A capsule with a magnifier, a field and a button that clears it.
View searchField(Binding<QString> query, Text placeholder, Action onSubmit = {}, Action onClear = {});

} // namespace ui
