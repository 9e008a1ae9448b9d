#pragma once

#include "Core/Observation.h"
#include "Core/TaskSlot.h"
#include "Screens/Library/CareerMemory/CareerMemoryModel.h"
#include "Screens/Library/Files/UploadedFilesModel.h"
#include "Screens/Library/Knowledge/KnowledgeModel.h"
#include "Screens/Library/LibraryHosting.h"
#include "Screens/Shared/ScreenModel.h"

#include <QProperty>

/// What fills the library page under its tab bars: a tab, or under Docs one of its sub-tabs.
enum class LibraryPane { careerMemory, recordings, cards, knowledge, files, localContext };

/// The library page: the career memory, the knowledge documents and the uploaded files, beside the screens that it
/// hosts. The tab shown is the workspace's, so that other sections can choose it.
class LibraryModel : public ScreenModel {
public:
    explicit LibraryModel(Workspace &app);

    // The page's banners, each absent while empty. Actions empty the first two when they start.
    QProperty<Phrase> errorMessage;
    QProperty<Phrase> infoMessage;
    /// The line under which an import or an upload goes from file to file.
    QProperty<Phrase> dropProgressMessage;
    /// One of the page's changing actions runs; the buttons that would start another are disabled.
    QProperty<bool> busy{false};
    /// The page's reload runs.
    QProperty<bool> loading{false};

    LibraryHosting hosting;
    CareerMemoryModel memory{*this};
    KnowledgeModel knowledge{*this};
    UploadedFilesModel files{*this};

    LibraryPane pane() const;
    /// The pane shown is another screen, which shows banners of its own.
    bool handlesOwnBanners() const;
    /// The user whom the page was built for, whom every request of the page names.
    const QString &ownerID() const;

    /// Sets what an action reports: one message, after it emptied both.
    void startAction();
    void dismissError();

    /// The career memory, the folder shown and the uploaded files, requested together and applied in that order.
    /// The first failure reaches the banner only while it shows nothing else.
    Task<> loadAll();

    using ScreenModel::runToTheEnd;
    using ScreenModel::whileAlive;

private:
    /// Supersedes the reload under way, if any; then opens the document that another section asked for.
    void reload();
    /// Opens the document that another section asked for, once somebody is signed in.
    void takeTargetedDocument();

    Subscription m_revisionChanges;
    Subscription m_targetChanges;
    TaskSlot m_reload;
};
