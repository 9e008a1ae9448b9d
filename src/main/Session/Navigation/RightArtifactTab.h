#pragma once

#include "Core/Phrase.h"
#include "Services/Documents/DesktopDocumentSource.h"

/// What a tab of the right panel shows. Equal kinds share one tab.
struct RightArtifactKind {
    enum class Type { document, resume, knowledgeDoc, uploadedFile, newTab, careerMemory };

    Type type = Type::newTab;
    /// Of the resume, knowledge document or uploaded file.
    QString id;
    /// Of the document.
    std::optional<DesktopDocumentSource> source;

    static RightArtifactKind document(DesktopDocumentSource source) { return {Type::document, {}, std::move(source)}; }
    static RightArtifactKind resume(QString id) { return {Type::resume, std::move(id)}; }
    static RightArtifactKind knowledgeDoc(QString id) { return {Type::knowledgeDoc, std::move(id)}; }
    static RightArtifactKind uploadedFile(QString id) { return {Type::uploadedFile, std::move(id)}; }
    static RightArtifactKind newTab() { return {Type::newTab}; }
    static RightArtifactKind careerMemory() { return {Type::careerMemory}; }

    bool isBlank() const { return type == Type::newTab; }

    bool operator==(const RightArtifactKind &) const = default;
};

/// A tab of the right panel.
struct RightArtifactTab {
    QString id;
    /// Worded when read: a title of the program's own follows the language.
    Phrase title;
    QString symbol;
    RightArtifactKind kind;

    /// A blank tab.
    static RightArtifactTab newTab();

    /// With the title as it is worded now.
    bool operator==(const RightArtifactTab &other) const
    {
        return id == other.id && title() == other.title() && symbol == other.symbol && kind == other.kind;
    }
};
