#pragma once

#include <QProcess>

class DesktopAPI;

/// A stand-in in a process of its own, so that what it keeps of an upload does not count as the client's memory.
class SeparateStandin {
public:
    explicit SeparateStandin(const QString &settingsFile);
    ~SeparateStandin();

    void signIn(DesktopAPI &api);

private:
    QProcess m_process;
};
