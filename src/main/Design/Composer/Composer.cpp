/*
 * Wraps the editor in a view and carries changes from the caller's binding and options into it;
 * typed text goes the other way inside the editor itself.
 */
#include "Design/Composer/Composer.h"

#include "Design/Composer/DesktopIMEComposer.h"
#include "Design/Engine/Element.h"
#include "Design/Kit/Content.h"

namespace ui {

View composer(Binding<QString> text, ComposerOptions options)
{
    return embed([text = std::move(text), options = std::move(options)](Element &owner) {
        auto *editor = new DesktopIMEComposer(text, options);
        // Not `bind`, which would miss a draft that is typed and cleared again between two updates.
        owner
            .watch([editor, text](Watcher &watcher) {
                // Read for the tracking alone; followBinding() reads the text again and decides
                // whether to show it.
                watcher.track([&] { text(); });
                editor->followBinding();
            })
            .react();
        owner.bind(options.placeholder, [editor](const QString &placeholder) {
            editor->setPlaceholder(placeholder);
            editor->setAccessibleName(placeholder);
        });
        owner.bind(options.isDisabled, [editor](bool disabled) { editor->setReadOnly(disabled); });
        // The size hints read the height themselves.
        owner.bind(options.minHeight, [editor](int) { editor->updateGeometry(); });
        return editor;
    });
}

} // namespace ui
