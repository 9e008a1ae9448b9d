/*
 * Shows one Markdown text as source, rendering or both, and keeps the draft behind it.
 * documentCanvas chooses its content by the mode, while its editors and previews work on the
 * caller's binding, so the text outlives a switch. MarkdownDraft holds properties that such a
 * canvas can be bound to, and docViewModeBar offers the modes for one such property.
 */
#include "Screens/Shared/DocumentCanvas.h"

#include "Design/Kit.h"
#include "Design/Web/WebDocumentView.h"

using namespace ui;

namespace {

constexpr int previewWidth = Theme::Size::documentColumn;

View sourceEditor(Binding<QString> text, const Text &placeholder, double size, double inset)
{
    return textEditor(text, {.placeholder = placeholder, .plain = true})
        .font(size)
        .monospaced()
        .color(Theme::ink)
        .padding(inset)
        .fill()
        .background(Theme::surface);
}

View preview(Binding<QString> text, int width, const Text &name)
{
    // The preview gets a function that reads the binding, not a fixed string, so the rendering can
    // follow typing.
    return plexoraWebDocumentView([text] { return text(); }, {.maxContentWidth = width, .name = name})
        .fill()
        .background(Theme::background);
}

} // namespace

QString rawValue(DocViewMode mode)
{
    switch (mode) {
    case DocViewMode::edit:
        return u"edit"_s;
    case DocViewMode::split:
        return u"split"_s;
    case DocViewMode::preview:
        return u"preview"_s;
    }
    Q_UNREACHABLE();
}

std::optional<DocViewMode> docViewMode(const QString &value)
{
    // Searching through rawValue keeps the spellings in one place: "split" gives split, while
    // "Split" gives none.
    for (const DocViewMode mode : allDocViewModes) {
        if (rawValue(mode) == value)
            return mode;
    }
    return std::nullopt;
}

Phrase title(DocViewMode mode)
{
    switch (mode) {
    case DocViewMode::edit:
        return text("编辑", "Edit");
    case DocViewMode::split:
        return text("分屏", "Split");
    case DocViewMode::preview:
        return text("预览", "Preview");
    }
    Q_UNREACHABLE();
}

View documentCanvas(Binding<QString> text, Bound<DocViewMode> mode, Text name, Text placeholder)
{
    return switchOn(mode, [text, name, placeholder](DocViewMode shown) -> View {
        switch (shown) {
        case DocViewMode::edit:
            return sourceEditor(text, placeholder, Theme::Type::emphasis, Theme::Space::section);
        case DocViewMode::split: {
            const View halves = row({sourceEditor(text, placeholder, Theme::Type::body, Theme::Space::large), divider(),
                preview(text, Theme::Size::splitPreview, name)});
            return halves.fill();
        }
        case DocViewMode::preview:
            return preview(text, previewWidth, name);
        }
        Q_UNREACHABLE();
    });
}

View docViewModeBar(QProperty<DocViewMode> &mode)
{
    const Options modes = optionsOf(
        {DocViewMode::edit, DocViewMode::split, DocViewMode::preview}, [](DocViewMode value) { return title(value); });
    return sectionBar(modes, choice(mode), true).fixedWidth();
}

bool MarkdownDraft::shows(const QString &savedID) const
{
    // An id of none equals no string, so an unsaved draft never passes for a saved document.
    return isOpen.value() && id.value() == savedID;
}

bool MarkdownDraft::holds(const QString &sentTitle, const QString &sentContent) const
{
    return title.value() == sentTitle && content.value() == sentContent;
}

void MarkdownDraft::open(const QString &savedID, const QString &savedTitle, const QString &savedContent)
{
    id = savedID;
    title = savedTitle;
    content = savedContent;
    // isOpen comes last, so that whoever observes it finds the id and text already in place.
    isOpen = true;
}

void MarkdownDraft::openNew(const QString &newTitle, const QString &newContent)
{
    id = std::nullopt;
    title = newTitle;
    content = newContent;
    // open leaves the mode alone; here it is reset, since a preview left from before would give
    // nowhere to type.
    mode = DocViewMode::edit;
    isOpen = true;
}

void MarkdownDraft::close()
{
    // Title and content stay as they are until open or openNew overwrites them.
    isOpen = false;
    id = std::nullopt;
}
