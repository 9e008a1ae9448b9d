#pragma once

#include "Core/Task.h"
#include "Domain/UploadedDocument.h"

class QuorvantaRepository;

/// Local copies of uploaded documents, in the private temporary folder. Each is downloaded once and never refreshed.
namespace DesktopPreviewCache {

/// Where the copy lies, if there is one: <cache>/<owner>/<document id>/<file name>.
QString cacheURL(const UploadedDocument &document, const std::optional<QString> &ownerID);

/// The path of a file with the document's bytes, which is downloaded unless it is there already.
Task<QString> resolveFile(UploadedDocument document, QuorvantaRepository repository, std::optional<QString> ownerID);

} // namespace DesktopPreviewCache
