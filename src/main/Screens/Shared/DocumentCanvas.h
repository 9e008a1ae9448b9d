#pragma once

#include "Core/Phrase.h"
#include "Design/Controls/Choices.h"
#include "Design/Kit/View.h"

#include <QProperty>

#include <optional>

/// How a Markdown editor shows its text: as source, as source beside its rendering, or rendered.
enum class DocViewMode { edit, split, preview };

inline constexpr DocViewMode allDocViewModes[] = {DocViewMode::edit, DocViewMode::split, DocViewMode::preview};

/// "edit", "split" or "preview".
QString rawValue(DocViewMode mode);
/// Exactly the three raw values are known.
std::optional<DocViewMode> docViewMode(const QString &rawValue);
Phrase title(DocViewMode mode);

/// A Markdown document in an editor over the canvas: its title and text, the saved document that they were opened
/// from, and how the canvas shows them. What is typed stays until another document is opened.
struct MarkdownDraft {
    /// The saved document in the editor; none for one that has not been saved yet.
    QProperty<std::optional<QString>> id;
    QProperty<bool> isOpen{false};
    QProperty<QString> title;
    QProperty<QString> content;
    QProperty<DocViewMode> mode{DocViewMode::edit};

    /// The saved document with this id is in the editor.
    bool shows(const QString &savedID) const;
    /// Nothing has been typed over this title and text.
    bool holds(const QString &sentTitle, const QString &sentContent) const;

    /// Opens a saved document, in the mode last chosen.
    void open(const QString &savedID, const QString &savedTitle, const QString &savedContent);
    /// Opens a document that has not been saved yet, as source.
    void openNew(const QString &newTitle, const QString &newContent);
    void close();
};

/// The editor's text as a monospaced editor, a rendered preview or both side by side. It holds no state: switching the
/// mode keeps the text, unsaved edits included, since it belongs to the caller. Screen readers call its rendering by
/// `name`, the document's title. The placeholder shows in the empty editor.
ui::View documentCanvas(
    ui::Binding<QString> text, ui::Bound<DocViewMode> mode, ui::Text name, ui::Text placeholder = {});

/// The compact bar over the three modes with which each editor switches its canvas.
ui::View docViewModeBar(QProperty<DocViewMode> &mode);
