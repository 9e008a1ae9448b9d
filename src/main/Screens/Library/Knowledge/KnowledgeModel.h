#pragma once

#include "Core/Observation.h"
#include "Core/Task.h"
#include "Domain/Knowledge.h"
#include "Screens/Library/ReloadStep.h"
#include "Screens/Shared/DocumentCanvas.h"
#include "Services/Sound/DesktopAudioPlayer.h"

#include <QProperty>

class LibraryModel;

/// The knowledge documents: one folder of the tree at a time, with the path down to it, and the editor of one
/// document beside the list.
///
/// The service keeps the tree: children are always asked of it, never worked out from `parentId` here.
class KnowledgeModel {
public:
    using OptionalID = std::optional<QString>;

    explicit KnowledgeModel(LibraryModel &page);
    ~KnowledgeModel();

    // The folder shown.
    /// From the root down to the folder shown; empty at the root.
    QProperty<QList<KnowledgeDoc>> path;
    /// The folder's documents, in the service's order.
    QProperty<QList<KnowledgeDoc>> docs;
    /// Why the folder shown could not be listed, until it is.
    QProperty<QString> docsError;
    QProperty<QString> search;
    QProperty<bool> dropTargeted{false};

    // The editor.
    /// The document in the editor; its id is none while a new document has not been saved.
    MarkdownDraft draft;
    QProperty<QString> category{u"general"_s};
    QProperty<bool> showAIBar{false};
    QProperty<bool> extractingCards{false};
    QProperty<bool> confirmDelete{false};

    // Writing with AI. One stream of the page runs at a time.
    QProperty<bool> showAICreate{false};
    QProperty<QString> aiTopic;
    QProperty<QString> aiCreateError;
    QProperty<QString> aiInstruction;
    QProperty<bool> aiStreaming{false};

    /// Plays the recording that a document was made from.
    DesktopAudioPlayer player;

    /// Where new and imported documents go: the last folder of the path, none at the root.
    OptionalID currentParentID() const;
    /// The documents whose title or category holds the search text, ignoring case.
    QList<KnowledgeDoc> filteredDocs() const;
    /// The listed copy of the document in the editor.
    std::optional<KnowledgeDoc> openDocument() const;
    /// The recording that the open document was made from; empty for none.
    QString linkedRecordingID() const;
    bool canSave() const;
    bool canRunAIEdit() const;
    bool canRunAICreate() const;

    // The list.
    void openRoot();
    /// The folder at `index` of the path.
    void openCrumb(qsizetype index);
    void openChildren(const KnowledgeDoc &folder);
    /// The one way into the editor.
    void selectDoc(const KnowledgeDoc &doc);
    /// Asks the service for a folder's documents; a success closes the editor.
    Task<> loadFolder(OptionalID parentID);
    /// For the page's reload: asks for the folder shown. A reply for a folder left meanwhile is dropped.
    Task<ReloadStep> load();
    /// Shows a document asked for by another section in its folder, and opens it.
    Task<> openTargeted(QString id);

    // The editor's actions.
    void newDocument();
    void close();
    void save();
    void deleteOpenDocument();
    void extractCards();
    void sellStory();
    void openRecording();
    void toggleLinkedAudio();

    // Writing with AI.
    void openAICreate();
    void runAICreate();
    void runAIEdit();

    // Importing files.
    /// Dropped files and folders; a single folder becomes a document over its files.
    void importDropped(QStringList paths);
    /// Markdown and text files chosen in a dialog, at most twenty.
    void importMarkdown();
    /// The chosen files, into `parentID`.
    Task<> importBatch(QStringList paths, OptionalID parentID);

private:
    void navigate(QList<KnowledgeDoc> newPath, OptionalID parentID);
    /// Puts `doc` in place of the listed one with its id, or at the front.
    void patchList(const KnowledgeDoc &doc);
    void insertFront(const KnowledgeDoc &doc);
    /// The reload's listing of the folder shown; a document that it lacks closes.
    void showListing(const QList<KnowledgeDoc> &listed);

    Task<> store();
    Task<> remove(QString id);
    Task<> extract(QString id);
    Task<> create();
    Task<> edit();
    Task<> importFiles(QStringList paths);
    Task<> chooseMarkdown();

    LibraryModel &m_page;
    /// The folder of the document in the editor, which an update keeps.
    OptionalID m_openParentID;
    /// What a failed AI edit left in the editor of a document, until the user changes it.
    std::optional<std::pair<QString, QString>> m_failedEdit;
    Subscription m_selectionChanges;
};
