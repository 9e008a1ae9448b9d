#pragma once

#include "Platform/FileDialogs.h"
#include "Platform/Launcher.h"
#include "Platform/SecretStore.h"

#include <QMap>

// Stand-ins for the desktop's facilities. Each takes the real one's place for as long as it exists.

/// Answers each dialog with the next of `answers`, and cancels when there is none.
class FakeFileDialogs final : public FileDialogs {
public:
    QList<QStringList> answers;
    QList<FileRequest> requests;

    Task<QStringList> chooseFiles(FileRequest request) override;
    Task<QStringList> chooseFolders(FileRequest request) override { return chooseFiles(request); }
    Task<std::optional<QString>> chooseSaveLocation(FileRequest request) override;

private:
    Override m_override{this};
};

/// Notes what would have been opened.
class FakeLauncher final : public Launcher {
public:
    QList<QUrl> opened;
    /// False behaves like a desktop without a program for links and files.
    bool canOpen = true;
    QStringList revealed;
    int soundSettingsOpened = 0;
    bool soundSettingsExist = true;

    bool revealFile(const QString &path) override;
    bool hasSoundSettings() const override { return soundSettingsExist; }
    bool openSoundSettings() override;

private:
    bool open(const QUrl &url) override;

    Override m_override{this};
};

class MemorySecretStore final : public SecretStore {
public:
    /// By "service/account".
    QMap<QString, QByteArray> secrets;
    /// False behaves like a desktop without a keyring.
    bool isAvailable = true;

    Task<std::optional<QByteArray>> read(SecretName name) override;
    Task<> write(SecretName name, QByteArray secret) override;
    Task<> remove(SecretName name) override;

private:
    QString keyOf(const SecretName &name) const;

    Override m_override{this};
};
