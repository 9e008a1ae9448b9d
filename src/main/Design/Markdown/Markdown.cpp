#include "Design/Markdown/Markdown.h"

#include "Design/Engine/Element.h"
#include "Design/Kit/Content.h"
#include "Design/Markdown/DesktopMarkdownView.h"

namespace ui {

View markdown(Text text, double fontSize)
{
    return embed([text = std::move(text), fontSize](Element &owner) {
        auto *view = new DesktopMarkdownView(fontSize);
        owner.bind(text, [view](const QString &value) { view->streamText(value); });
        // Sooner than updateGeometry(), after which the new text would be painted once at its old height.
        QObject::connect(view, &DesktopMarkdownView::textChanged, view, [&owner] { owner.invalidate(); });
        return view;
    });
}

} // namespace ui
