#pragma once

#include "Core/Phrase.h"

/// How the document viewer shows a file.
enum class PreviewRenderFormat { pdf, markdown, office, image, audio, csv, tsv, json, text };

/// Ignores case and surrounding dots. Whatever is unknown is text.
PreviewRenderFormat detectPreviewFormat(const QString &fileExtension);

Phrase badgeText(PreviewRenderFormat format);
