#pragma once

#include "Core/Replaceable.h"
#include "Core/Task.h"

#include <QStringList>

/// What a file dialog asks for. Empty fields leave the dialog's own defaults.
struct FileRequest {
    QString title;
    /// The words on the confirming button.
    QString confirmLabel;
    /// The home folder when empty or missing.
    QString startFolder;
    /// Without the dot; none for any file. A name saved without one gets the first.
    QStringList extensions;
    QString suggestedName;
    bool allowsSeveral = false;
};

/// Asks the user for paths, without blocking. Cancelling the task closes the dialog.
class FileDialogs : public Replaceable<FileDialogs> {
public:
    virtual ~FileDialogs() = default;

    /// Each gives nothing if the user cancels.
    virtual Task<QStringList> chooseFiles(FileRequest request) = 0;
    virtual Task<QStringList> chooseFolders(FileRequest request) = 0;
    virtual Task<std::optional<QString>> chooseSaveLocation(FileRequest request) = 0;
};

FileDialogs &fileDialogs();
