#pragma once

#include "Core/PagedList.h"
#include "Core/Phrase.h"
#include "Core/Task.h"
#include "Domain/UploadedDocument.h"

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

    QProperty<std::optional<QString>> selectedID;
    QProperty<bool> dropTargeted{false};
    /// The file whose deletion waits for the user's answer.
    QProperty<std::optional<UploadedDocument>> filePendingDelete;

    /// The file in the viewer: the listed one with the selected id.
    std::optional<UploadedDocument> openFile() const;

    /// For the page's reload: asks for the list again, and gives the failure's message once it has come.
    Task<std::optional<Phrase>> load();

    /// Asks for files in a dialog, then uploads them.
    void chooseAndUpload();
    void upload(QStringList paths);
    /// Deletes the file that waits for it, once confirmed.
    void deletePending();

private:
    Task<ListPage<UploadedDocument>> listFiles() const;
    Task<> choose();
    Task<> send(QStringList paths);
    Task<> remove(UploadedDocument file);

    LibraryModel &m_page;

public:
    /// What a reload that was asked for before an upload or a deletion says does not undo it.
    PagedList<UploadedDocument> files{[this](std::monostate, qint64) { return listFiles(); }};
};

/// "1.5 MB", in the units that a file manager uses.
Phrase fileSizeText(qint64 bytes);
