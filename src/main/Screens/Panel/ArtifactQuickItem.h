#pragma once

#include "Session/Navigation/RightArtifactTab.h"

struct DesktopFileItem;
struct KnowledgeDoc;

/// One entry of the launcher's index: a resume, a knowledge document, an uploaded file or a desktop file.
struct ArtifactQuickItem {
    /// Starts with the source, so that the ids of two sources never collide.
    QString id;
    QString title;
    /// Names the source, in the language of the moment.
    QString badge;
    QString symbol;
    /// What the item opens.
    RightArtifactKind kind;

    static ArtifactQuickItem resume(const QString &id, const QString &title);
    static ArtifactQuickItem of(const KnowledgeDoc &document);
    static ArtifactQuickItem of(const UploadedDocument &upload);
    static ArtifactQuickItem of(const DesktopFileItem &file);

    bool matches(const QString &lowerCaseQuery) const;

    bool operator==(const ArtifactQuickItem &) const = default;
};
