#pragma once

#include "Core/Phrase.h"
#include "Design/Controls/Choices.h"
#include "Design/Kit/View.h"

#include <QProperty>

/// How a Markdown editor shows its text: as source, as source beside its rendering, or rendered.
enum class DocViewMode { edit, split, preview };

inline constexpr DocViewMode allDocViewModes[] = {DocViewMode::edit, DocViewMode::split, DocViewMode::preview};

/// "edit", "split" or "preview".
QString rawValue(DocViewMode mode);
/// Exactly the three raw values are known.
std::optional<DocViewMode> docViewMode(const QString &rawValue);
Phrase title(DocViewMode mode);

/// The editor's text as a monospaced editor, a rendered preview or both side by side. It holds no state: switching the
/// mode keeps the text, unsaved edits included, since it belongs to the caller. The placeholder shows in the empty
/// editor.
ui::View documentCanvas(ui::Binding<QString> text, ui::Bound<DocViewMode> mode, ui::Text placeholder = {});

/// The compact bar over the three modes with which each editor switches its canvas.
ui::View docViewModeBar(QProperty<DocViewMode> &mode);
