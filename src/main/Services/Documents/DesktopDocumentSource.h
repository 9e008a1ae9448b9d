#pragma once

#include "Domain/UploadedDocument.h"

#include <variant>

/// What the document viewer is asked to show.
class DesktopDocumentSource {
public:
    struct LocalFile {
        QString path;

        bool operator==(const LocalFile &) const = default;
    };

    /// Text that is already in memory, such as a resume.
    struct Markdown {
        QString title, content;
        std::optional<QString> subtitle;

        bool operator==(const Markdown &) const = default;
    };

    static DesktopDocumentSource localFile(QString path);
    static DesktopDocumentSource remoteUploaded(UploadedDocument document);
    static DesktopDocumentSource markdown(QString title, QString content, std::optional<QString> subtitle = {});

    /// The `LocalFile`, `UploadedDocument` or `Markdown`; null if the source is of another kind.
    template <class Kind> const Kind *as() const { return std::get_if<Kind>(&m_payload); }

    /// Tells apart what the viewer has to load anew. Short even for a long text.
    QString cacheKey() const;
    /// In lower case, without the dot.
    QString fileExtension() const;
    QString displayName() const;

    bool operator==(const DesktopDocumentSource &) const = default;

private:
    using Payload = std::variant<LocalFile, UploadedDocument, Markdown>;

    explicit DesktopDocumentSource(Payload payload) : m_payload(std::move(payload)) {}

    Payload m_payload;
};
