#pragma once

#include "Core/Task.h"
#include "Domain/UploadedDocument.h"
#include "Screens/Library/ReloadStep.h"
#include "Screens/Shared/KeyedStore.h"

#include <QProperty>
#include <QStringList>

class LibraryModel;

/// The files that the user uploaded to the library: a grid of cards, or a narrow list beside the one open in the
/// viewer. Each file is sent whole, one after another, and the service extracts its text.
class UploadedFilesModel {
public:
    /// The largest file that is sent, and the most that one drop or choice sends.
    static constexpr qint64 largestFile = qint64{32} * 1024 * 1024;
    static constexpr qsizetype mostFiles = 30;

    explicit UploadedFilesModel(LibraryModel &page) : m_page(page) {}

    /// What a reload that was asked for before an upload or a deletion says does not undo it.
    KeyedStore<UploadedDocument> files;
    QProperty<std::optional<QString>> selectedID;
    QProperty<bool> dropTargeted{false};
    /// The file whose deletion waits for the user's answer.
    QProperty<std::optional<UploadedDocument>> pendingDelete;

    /// The file in the viewer: the listed one with the selected id.
    std::optional<UploadedDocument> openFile() const;

    /// For the page's reload: asks for the list.
    Task<ReloadStep> load(QString ownerID);

    /// Asks for files in a dialog, then uploads them.
    void chooseAndUpload();
    void upload(QStringList paths);
    /// Deletes the file that waits for it, once confirmed.
    void deletePending();

private:
    Task<> choose();
    Task<> send(QStringList paths);
    Task<> remove(UploadedDocument file);

    LibraryModel &m_page;
    quint64 m_loads = 0;
};

/// "1.5 MB", in the units that a file manager uses.
QString fileSizeText(qint64 bytes);
