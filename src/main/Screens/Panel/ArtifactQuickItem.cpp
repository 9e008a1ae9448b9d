/*
 * Maps four kinds of record to one shape, so that the launcher can list, search and open them
 * alike. Each factory pairs what is shown with the `RightArtifactKind` to open.
 */
#include "Screens/Panel/ArtifactQuickItem.h"

#include "Domain/Knowledge.h"
#include "Services/LocalContext/DesktopFileItem.h"

namespace {} // namespace

ArtifactQuickItem ArtifactQuickItem::resume(const QString &id, const QString &title)
{
    // For the id "7" the item's id is "resume:7", while `kind` keeps the bare "7". The badge is
    // worded at once and keeps that language until the item is built again.
    return {u"resume:"_s + id, title, text("简历", "Resume")(), u"doc.text"_s, RightArtifactKind::resume(id)};
}

ArtifactQuickItem ArtifactQuickItem::of(const KnowledgeDoc &document)
{
    return {u"kb:"_s + document.id, document.title, text("知识库", "Knowledge")(), u"doc.richtext"_s,
        RightArtifactKind::knowledgeDoc(document.id)};
}

ArtifactQuickItem ArtifactQuickItem::of(const UploadedDocument &upload)
{
    return {u"up:"_s + upload.id, upload.name, text("上传文件", "Uploaded")(), u"paperclip"_s,
        RightArtifactKind::document(DesktopDocumentSource::remoteUploaded(upload))};
}

ArtifactQuickItem ArtifactQuickItem::of(const DesktopFileItem &file)
{
    // The badge is the folder's name here, so a search also finds files by their folder.
    return {u"local:"_s + file.id, file.filename, file.folderName, symbolName(file.kind),
        RightArtifactKind::document(DesktopDocumentSource::localFile(file.id))};
}

bool ArtifactQuickItem::matches(const QString &lowerCaseQuery) const
{
    // Only the item's side is lowered, so the caller must lower the query: "CV" would match
    // nothing. An empty query matches every item.
    return title.toLower().contains(lowerCaseQuery) || badge.toLower().contains(lowerCaseQuery);
}
