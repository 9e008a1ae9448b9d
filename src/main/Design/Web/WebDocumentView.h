#pragma once

#include "Design/Kit/View.h"

enum class PlexoraWebFormat { markdown, csv, tsv, json, plainText };

struct WebDocumentOptions {
    ui::Bound<PlexoraWebFormat> format = PlexoraWebFormat::markdown;
    ui::Number zoom = 1.0;
    /// Of the reading column. Tables of CSV and TSV take the whole width.
    int maxContentWidth = Theme::Size::documentColumn;
    /// What screen readers call the document: its title, or else a preview.
    ui::Text name = {};
};

/// A text rendered by the document page, in all the room it is offered. It scrolls by itself, and follows `content`,
/// the theme and the language. The web engine is loaded when the first one is shown.
ui::View plexoraWebDocumentView(ui::Text content, WebDocumentOptions options = {});
