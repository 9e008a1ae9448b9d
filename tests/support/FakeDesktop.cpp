/*
 * Answers for the desktop's file dialogs, launcher and secret store from what a test has set, and
 * records what was asked. The asynchronous calls do their work at once and then wait a turn, so
 * callers still meet a suspension.
 */
#include "support/FakeDesktop.h"

#include "Core/Concurrency.h"

Task<QStringList> FakeFileDialogs::chooseFiles(FileRequest request)
{
    requests.append(request);
    // Taken before the wait, so overlapping requests get their answers in the order they were
    // made. With none left the list is empty, which chooseSaveLocation reports as no location.
    const QStringList answer = answers.isEmpty() ? QStringList() : answers.takeFirst();
    co_await nextTurn();
    co_return answer;
}

Task<std::optional<QString>> FakeFileDialogs::chooseSaveLocation(FileRequest request)
{
    const QStringList answer = co_await chooseFiles(request);
    co_return answer.isEmpty() ? std::nullopt : std::optional(answer.first());
}

bool FakeLauncher::revealFile(const QString &path)
{
    revealed.append(path);
    return true;
}

bool FakeLauncher::openSoundSettings()
{
    ++soundSettingsOpened;
    return soundSettingsExist;
}

bool FakeLauncher::open(const QUrl &url)
{
    opened.append(url);
    return canOpen;
}

Task<std::optional<QByteArray>> MemorySecretStore::read(SecretName name)
{
    const QString key = keyOf(name);
    const auto secret = secrets.contains(key) ? std::optional(secrets[key]) : std::nullopt;
    co_await nextTurn();
    co_return secret;
}

Task<> MemorySecretStore::write(SecretName name, QByteArray secret)
{
    secrets.insert(keyOf(name), secret);
    co_await nextTurn();
}

Task<> MemorySecretStore::remove(SecretName name)
{
    secrets.remove(keyOf(name));
    co_await nextTurn();
}

// Reading, writing and removing each ask for the key first, so without a keyring they fail before
// they touch the secrets.
QString MemorySecretStore::keyOf(const SecretName &name) const
{
    if (!isAvailable)
        throw SecretStoreFailure(-1, u"No keyring"_s);
    return name.service + u'/' + name.account;
}
