#pragma once

#include "Core/Observation.h"
#include "Core/PagedList.h"
#include "Core/Task.h"
#include "Core/TaskSlot.h"
#include "Domain/Knowledge.h"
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
    QProperty<Phrase> aiCreateError;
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
    /// For the page's reload: asks for the folder shown at once, and shows it once `shownAfter` has ended too. Gives
    /// the failure's message; a document that the listing lacks closes.
    Task<std::optional<Phrase>> reload(Task<> shownAfter);
    /// Shows a document asked for by another section in its folder, and opens it.
    Task<> openTargeted(QString id);
    /// The same, superseding any other listing of a folder.
    void startOpeningTargeted(QString id);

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
    Task<ListPage<KnowledgeDoc>> listFolder(OptionalID parentID);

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
    /// What the next listing waits for before it is shown, for the page's reload.
    std::optional<Task<>> m_shownAfter;
    /// The next listing is of a folder that the user opened.
    bool m_isOpeningFolder = false;
    Subscription m_selectionChanges;

public:
    /// The documents of the folder shown, in the service's order; the folder is the query, so that a reply for a
    /// folder left meanwhile never shows. A save patches `folder.store`.
    PagedList<KnowledgeDoc, OptionalID> folder{
        [this](OptionalID parentID, qint64) { return listFolder(std::move(parentID)); }};
    const QProperty<QList<KnowledgeDoc>> &docs = folder.items();

private:
    TaskSlot m_listing;
};
