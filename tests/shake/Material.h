#pragma once

#include "Platform/FileDialogs.h"
#include "shake/Dice.h"

#include <QTemporaryDir>

class QMimeData;

/// The texts and files, sound and broken, that a run types, pastes and drops. It also answers the file dialogs.
class Material final : public FileDialogs {
public:
    explicit Material(Dice &dice);

    QString words();
    /// Pieces of Markdown in no sensible order.
    QString jumble();
    QStringList paths();
    /// Words, files or a picture.
    std::unique_ptr<QMimeData> transfer();

    Task<QStringList> chooseFiles(FileRequest request) override;
    Task<QStringList> chooseFolders(FileRequest request) override;
    Task<std::optional<QString>> chooseSaveLocation(FileRequest request) override;

private:
    void add(const QString &name, const QByteArray &content);
    /// After a while; now and then the user cancels instead.
    template <class Answer> Task<Answer> answer(Answer chosen);

    Dice &m_dice;
    QTemporaryDir m_folder;
    QTemporaryDir m_saved;
    QStringList m_files;
    Override m_override{this};
};
