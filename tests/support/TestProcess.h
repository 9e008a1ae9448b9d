#pragma once

#include "support/FakeDesktop.h"
#include "support/Testing.h"

#include <QApplication>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

/// The application object of a test, benchmark or test tool. Outside scripts/desktop it cuts the process off from the
/// user's display, sound server and session bus.
class TestProcess {
public:
    TestProcess(int &argc, char *argv[]);
    ~TestProcess();

private:
    QTemporaryDir m_home;
    std::unique_ptr<QApplication> m_application;
};

/// Empty folders and settings, in English, for as long as it exists. Off the desktop, the keyring is one in memory.
/// Each test has one, so it leaves the interface in the language it found, whatever language it switched to.
class TestProfile {
public:
    TestProfile();
    ~TestProfile();

private:
    const ScopedLanguage m_language{u"en"_s};
    QTemporaryDir m_root;
    std::optional<MemorySecretStore> m_secrets;
    /// The variables that place a profile, as they were before.
    std::vector<std::pair<const char *, std::optional<QByteArray>>> m_outer;
};

/// Whether this process runs under scripts/desktop.
bool isOnTestDesktop();

/// The path of a file under tests/.
QString testFile(const QString &relativePath);

/// The path of another program of this build.
QString builtProgram(const QString &name);
