/*
 * Turns an office file into a PDF with a headless LibreOffice and keeps the results in a private
 * folder. The coroutine sends the work to a worker, which first looks for an earlier result under
 * a name derived from the file's state. Failing that, it converts a copy in a temporary folder,
 * moves the PDF among the results and then removes the oldest ones. Each way of failing ends as
 * one of the `OfficeFailure` values.
 */
#include "Platform/OfficeConverter.h"

#include "Core/Concurrency.h"
#include "Core/Worker.h"
#include "Platform/Files.h"
#include "Platform/Folders.h"
#include "Platform/Programs.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace {

constexpr std::chrono::seconds timeLimit(60);
constexpr qsizetype keptConversions = 20;

/// No macros, and what a document links to is neither loaded (untrusted links are blocked) nor updated (Writer's 0
/// and Calc's 1 are "never"). Should a link be followed all the same, every protocol's proxy leads nowhere, and the
/// program has no network besides.
constexpr char lockedDownSettings[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry">
<item oor:path="/org.openoffice.Office.Common/Security/Scripting">
  <prop oor:name="DisableMacrosExecution" oor:op="fuse"><value>true</value></prop>
  <prop oor:name="MacroSecurityLevel" oor:op="fuse"><value>3</value></prop>
  <prop oor:name="BlockUntrustedRefererLinks" oor:op="fuse"><value>true</value></prop>
</item>
<item oor:path="/org.openoffice.Office.Writer/Content/Update">
  <prop oor:name="Link" oor:op="fuse"><value>0</value></prop>
</item>
<item oor:path="/org.openoffice.Office.Calc/Content/Update">
  <prop oor:name="Link" oor:op="fuse"><value>1</value></prop>
</item>
<item oor:path="/org.openoffice.Inet/Settings">
  <prop oor:name="ooInetProxyType" oor:op="fuse"><value>2</value></prop>
  <prop oor:name="ooInetHTTPProxyName" oor:op="fuse"><value>127.0.0.1</value></prop>
  <prop oor:name="ooInetHTTPProxyPort" oor:op="fuse"><value>1</value></prop>
  <prop oor:name="ooInetHTTPSProxyName" oor:op="fuse"><value>127.0.0.1</value></prop>
  <prop oor:name="ooInetHTTPSProxyPort" oor:op="fuse"><value>1</value></prop>
  <prop oor:name="ooInetFTPProxyName" oor:op="fuse"><value>127.0.0.1</value></prop>
  <prop oor:name="ooInetFTPProxyPort" oor:op="fuse"><value>1</value></prop>
  <prop oor:name="ooInetNoProxy" oor:op="fuse"><value></value></prop>
</item>
</oor:items>
)";

/// Changes whenever the file does.
QString resultName(const QFileInfo &file)
{
    // Size, modification time and absolute path together stand for the content, which is not read.
    // An edited file thus gets a new name, and its earlier PDF stays until it is pruned. Hashing
    // makes a name of fixed length without slashes.
    const QString identity =
        u"%1:%2:%3"_s.arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch()).arg(file.absoluteFilePath());
    return QString::fromLatin1(QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha256).toHex())
        + u".pdf"_s;
}

void forgetOldResults(const QDir &folder)
{
    // Sorted by time, newest first, so with 23 files the three oldest go, and with 20 or fewer
    // none does.
    for (const QFileInfo &old : folder.entryInfoList(QDir::Files, QDir::Time).mid(keptConversions))
        QFile::remove(old.filePath());
}

/// Works on a copy and with a profile of its own, so it neither locks the user's file nor meets their open documents.
OfficeConversion convert(const QString &office, const QString &path, const QString &fileExtension,
    const QString &result, const std::stop_token &stop)
{
    // Removes the profile, the copy and anything left of the output on every return below.
    const QTemporaryDir work(temporaryFolder() + u"/office-XXXXXX"_s);
    if (!work.isValid())
        return OfficeFailure::unreadable;
    const QString profile = work.filePath(u"profile"_s);
    // The fixed base name makes the output's name known in advance: `document.docx` becomes
    // `document.pdf`. The extension is kept from the original.
    const QString copy = work.filePath(u"document."_s + fileExtension);
    // Must be in place before the program starts, as it reads its settings from the profile at
    // start-up.
    writePrivateFile(makePrivateFolder(profile + u"/user"_s) + u"/registrymodifications.xcu"_s, lockedDownSettings);
    copyToPrivateFile(path, copy);

    const QStringList arguments{u"-env:UserInstallation="_s + QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded),
        "--headless", "--norestore", "--convert-to", "pdf", "--outdir", work.path(), copy};
    const ProgramEnd end = runHelperProgram(office, arguments, {.time = timeLimit, .offline = true, .stop = stop});
    // Checked first, because a program that was killed has no output either and would otherwise
    // count as unreadable.
    if (end.passedTimeLimit)
        return OfficeFailure::tookTooLong;
    // An exit code of 0 is not enough: the rename also fails if no PDF was written. It has to
    // happen before `work` goes, which would take the PDF along.
    if (!end.output || !QFile::rename(work.filePath(u"document.pdf"_s), result))
        return OfficeFailure::unreadable;
    return result;
}

OfficeConversion findOrConvert(const QString &path, const QString &fileExtension, const std::stop_token &stop)
{
    const QString office = QStandardPaths::findExecutable(u"soffice"_s);
    if (office.isEmpty())
        return OfficeFailure::notInstalled;
    const QDir results(makePrivateFolder(temporaryFolder() + u"/quorvanta-office-preview"_s));
    const QString result = results.filePath(resultName(QFileInfo(path)));
    // A hit leaves the PDF's time as it was, so pruning goes by when a result was made, not by
    // when it was last used.
    if (QFile::exists(result))
        return result;
    OfficeConversion made = convert(office, path, fileExtension, result, stop);
    // Only a new result can push the count past the limit, and being the newest, it is not among
    // those removed.
    if (std::holds_alternative<QString>(made))
        forgetOldResults(results);
    return made;
}

} // namespace

Task<OfficeConversion> convertOfficeFileToPdf(QString path, QString fileExtension)
{
    // The clock's limit ends the wait, and the worker's the program, should this thread be held up.
    const auto outcome = co_await within(timeLimit,
        attempt(onWorker(
            [path, fileExtension](const std::stop_token &stop) { return findOrConvert(path, fileExtension, stop); })));
    if (!outcome)
        co_return OfficeFailure::tookTooLong;
    // Whatever `attempt` caught, such as a copy that could not be written, is reported as
    // unreadable.
    co_return outcome->value_or(OfficeFailure::unreadable);
}
