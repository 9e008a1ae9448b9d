#include "support/SeparateStandin.h"

#include "Platform/Configuration.h"
#include "Platform/Files.h"
#include "Services/DesktopAPI/DesktopAPI.h"
#include "support/TestProcess.h"
#include "support/Testing.h"

#include <QFile>
#include <QRegularExpression>

SeparateStandin::SeparateStandin(const QString &settingsFile)
{
    m_process.start(builtProgram("quorvanta-standin"), {"--env-file", settingsFile});
    // The file's appearance ends the wait, so the path must not exist beforehand.
    if (!waitUntil([&] { return QFile::exists(settingsFile); }))
        throw std::runtime_error("The stand-in did not start.");
    QProcessEnvironment settings;
    for (const QString &line : QString::fromUtf8(readFile(settingsFile)).split('\n', Qt::SkipEmptyParts))
        settings.insert(line.section('=', 0, 0), line.section('=', 1));
    setConfiguration(Configuration::from(settings));
}

SeparateStandin::~SeparateStandin()
{
    m_process.terminate();
    m_process.waitForFinished();
}

void SeparateStandin::signIn(DesktopAPI &api)
{
    const QString address = "seeker@example.com";
    await(api.authenticate(address, std::nullopt, LoginRegion::overseas));
    const QRegularExpression announcement(address + R"(\D*(\d{6}))");
    QString output;
    // Output is gathered across reads, since one read may end in the middle of the announcement.
    if (!waitUntil([&] { return (output += m_process.readAll()).contains(announcement); }))
        throw std::runtime_error("The stand-in printed no code.");
    await(api.authenticate(address, announcement.match(output).captured(1), LoginRegion::overseas));
}
