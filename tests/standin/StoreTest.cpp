/*
 * Checks what the service writes to its store folder and what it does when it finds one there: one
 * that is whole, one that it cannot read, and one already in use. Every server here is built from
 * kept(), which points them all at one folder and collects their warnings in the fixture. A
 * server's lifetime is therefore part of each test: its destruction saves the latest changes and
 * frees the store for the next.
 */
#include "Wire.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using testing::HasSubstr;

namespace {

// Empty for a file that is missing or cannot be opened, so a test can poll it before the service
// has written anything.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders and replaces what the file held. It returns void because ASSERT_TRUE
// leaves the function with a bare return.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}

class StandinStore : public testing::Test {
protected:
    /// A service with the sample data that keeps its state in the test's folder.
    standin::Options kept()
    {
        return {.sampleData = true, .storeFolder = store.toStdString(), .warn = [this](const std::string &line) {
                    warnings.push_back(line);
                }};
    }

    QString statePath() const { return store + u"/state.json"_s; }

    static int jobCount(standin::Server &service, const standin::SignIn &account)
    {
        return int(parsed(service.call(account, "GET", "/api/jobs")).array().size());
    }

    const QTemporaryDir folder;
    const QString store = folder.filePath(u"store"_s);
    std::vector<std::string> warnings;
};

} // namespace

TEST_F(StandinStore, WhatChangedSurvivesARestartAndTheSessionStaysValid)
{
    // 19 bytes, counted out because of the zero byte. With \xff and \xfe it is not valid UTF-8
    // either, so handling the upload as text would damage it.
    const std::string pdf("%PDF-1.4\n\0\xff\xfe binary", 19);
    standin::SignIn account;
    std::string documentId;
    int jobs = 0;
    {
        standin::Server service(kept());
        account = service.signIn("ada@example.com");
        jobs = jobCount(service, account);
        service.call(account, "PATCH", "/api/auth/me", R"({"name":"Ada L."})");
        documentId = plain(parsed(
            service.upload(account, "/api/documents/upload", {{"file", "notes.pdf", "application/pdf", pdf}}))["id"]);

        // Kept soon after the change, while the service still runs, so that a stand-in that is killed loses little.
        ASSERT_EVENTUALLY(contentsOf(statePath()).contains("Ada L."));
        // The last change before the server is destroyed, so it must be saved on the way out,
        // without waiting for the save that follows a change.
        service.call(
            account, "POST", "/api/resumes", R"({"title":"Written last","content":"","source_document_id":null})");
    }

    standin::Server service(kept());
    EXPECT_THAT(warnings, testing::IsEmpty());

    // Over the wire with the tokens that the client kept, as it does at start.
    const standin::Reply me = RawExchange(service, "GET /api/auth/me", account.token).reply();
    EXPECT_EQ(me.status, 200);
    EXPECT_EQ(plain(parsed(me)["name"]), "Ada L.");
    const std::string refresh = R"({"refresh_token":")" + account.refreshToken + R"("})";
    const standin::Reply rotated = RawExchange(service, "POST /api/auth/refresh", {}, refresh).reply();
    EXPECT_EQ(rotated.status, 200);
    EXPECT_EQ(RawExchange(service, "GET /api/auth/me", plain(parsed(rotated)["token"])).reply().status, 200);
    EXPECT_EQ(RawExchange(service, "POST /api/auth/refresh", {}, refresh).reply().status, 401);

    // What the last moments changed, the bytes of the upload, and the sample data once.
    EXPECT_THAT(service.call(account, "GET", "/api/resumes").body, HasSubstr("Written last"));
    EXPECT_EQ(service.call(account, "GET", "/api/documents/" + documentId + "/content").body, pdf);
    EXPECT_EQ(service.signIn("ada@example.com").userId, account.userId);
    EXPECT_EQ(jobCount(service, account), jobs);

    // The bytes are files of their own, and no token is written down.
    const QStringList files = QDir(store + u"/files"_s).entryList(QDir::Files);
    EXPECT_TRUE(std::ranges::any_of(files, [&](const QString &name) {
        return contentsOf(store + u"/files/"_s + name) == QByteArray::fromStdString(pdf);
    }));
    const QByteArray state = contentsOf(statePath());
    // Looks for the part after the last dot. Without a dot rfind gives npos, and adding 1 wraps to
    // 0, which takes the whole token.
    EXPECT_FALSE(state.contains(QByteArray::fromStdString(account.token.substr(account.token.rfind('.') + 1))));
    EXPECT_FALSE(state.contains(QByteArray::fromStdString(account.refreshToken)));
}

TEST_F(StandinStore, AStoreThatCannotBeReadIsKeptAsideAndTheServiceStartsAfresh)
{
    const auto damageAFile = [this] {
        // The temporary server is destroyed at the end of this statement, so the store is complete
        // before one of its files is overwritten. state.json stays intact in this case; only the
        // content of the other file is wrong.
        standin::Server(kept()).signIn("ada@example.com");
        const QString files = store + u"/files/"_s;
        writeFile(files + QDir(files).entryList(QDir::Files).first(), "not what was stored");
    };
    const struct {
        const char *name;
        std::function<void()> prepare;
        const char *reason;
    } cases[]{
        {"cut short", [this] { writeFile(statePath(), R"({"format":1,"accounts":[{"us)"); }, "is not valid JSON"},
        {"newer", [this] { writeFile(statePath(), R"({"format":2,"accounts":{}})"); }, "is in format 2"},
        {"misshapen", [this] { writeFile(statePath(), R"({"format":1,"accounts":{}})"); }, "does not hold"},
        {"damaged file", damageAFile, "is missing or damaged"},
    };
    for (const auto &[name, prepare, reason] : cases) {
        SCOPED_TRACE(name);
        // Removes the store and the folder set aside by the previous case, so that exactly one is
        // found below.
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        warnings.clear();
        prepare();
        // Read before the server starts, because starting moves the store aside.
        const QByteArray damaged = contentsOf(statePath());

        standin::Server service(kept());
        ASSERT_THAT(warnings, testing::SizeIs(1));
        EXPECT_THAT(warnings[0], HasSubstr(reason));
        const QStringList aside = QDir(folder.path()).entryList({u"store.unreadable-*"_s}, QDir::Dirs);
        ASSERT_THAT(aside, testing::SizeIs(1));
        EXPECT_THAT(warnings[0], HasSubstr(folder.filePath(aside[0]).toStdString()));
        EXPECT_EQ(contentsOf(folder.filePath(aside[0]) + u"/state.json"_s), damaged);

        const standin::SignIn account = service.signIn("ada@example.com");
        EXPECT_GT(jobCount(service, account), 0);
    }
}

TEST_F(StandinStore, ASecondServiceOnTheSameStoreReadsItButKeepsNothing)
{
    standin::Server first(kept());
    const standin::SignIn account = first.signIn("ada@example.com");
    first.call(account, "PATCH", "/api/auth/me", R"({"name":"Kept-by-the-first-7310"})");
    // The second service takes its state from the disk, so the new name must be there before it
    // starts.
    ASSERT_EVENTUALLY(contentsOf(statePath()).contains("Kept-by-the-first-7310"));

    {
        standin::Server second(kept());
        ASSERT_THAT(warnings, testing::SizeIs(1));
        EXPECT_THAT(warnings[0], HasSubstr("Another stand-in keeps its state in " + store.toStdString()));
        EXPECT_THAT(second.call(account, "GET", "/api/auth/me").body, HasSubstr("Kept-by-the-first-7310"));
        second.call(account, "PATCH", "/api/auth/me", R"({"name":"Made-by-the-second-2291"})");
    }
    // Checked after the second service is gone, since a service that owned the store would have
    // saved its last changes by then.
    EXPECT_FALSE(contentsOf(statePath()).contains("Made-by-the-second-2291"));
}
