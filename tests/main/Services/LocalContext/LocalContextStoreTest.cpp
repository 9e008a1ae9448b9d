/*
 * Loads a fixed JSON text into a state and saves that state again, so a change of format fails in
 * one direction or the other. The same text, damaged in one place at a time, must load as an empty
 * state. The saved file and its folder are also checked for their permissions.
 */
#include "Services/LocalContext/LocalContextStore.h"

#include "Core/Json.h"
#include "Platform/Files.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"

#include <filesystem>

using namespace LocalContextStore;

namespace {

const QByteArray storedText = R"({
    "folders": [
        {"id": "A", "name": "资料", "path": "/a", "bookmarkData": "L2E=", "isDesktop": true, "addedAt": 10.5,
         "lastScannedAt": 20, "fileCount": 3},
        {"id": "B", "name": "b", "path": "/b", "isDesktop": false, "addedAt": 0, "fileCount": 0}],
    "synced": {"/a/myCV.md": {"path": "/a/myCV.md", "sizeBytes": 4, "modifiedTimestamp": 10, "syncedAt": 10,
                              "targetTitle": "Library"}}})";

PersistedState sampleState()
{
    // Dates are stored as seconds since the start of 2001 in UTC, so 10.5 becomes 10,500
    // milliseconds after it. The modification timestamp stays a plain number.
    const QDateTime epoch({2001, 1, 1}, {0, 0}, Qt::UTC);
    return {
        {{"A", "资料", "/a", "/a", true, epoch.addMSecs(10'500), epoch.addSecs(20), 3},
            {"B", "b", "/b", {}, false, epoch}},
        {{"/a/myCV.md", {"/a/myCV.md", 4, 10, epoch.addSecs(10), "Library"}}},
    };
}

TEST(LocalContextStore, KeepsItsFormatAndStaysPrivate)
{
    const ScratchFolder scratch;
    EXPECT_EQ(load(scratch.write("given.json", storedText)), sampleState());

    const QString path = scratch.path("new/state.json");
    save(sampleState(), path);
    // Comparing decoded values leaves spacing out of the comparison.
    EXPECT_EQ(json::decode<JSONValue>(readFile(path)), json::decode<JSONValue>(storedText));
    const auto modeOf = [](const QString &file) {
        return int(std::filesystem::status(file.toStdString()).permissions());
    };
    // Saving has to create the folder "new" itself, and both it and the file are open to their
    // owner alone.
    EXPECT_EQ(modeOf(path), 0600);
    EXPECT_EQ(modeOf(scratch.path("new")), 0700);
}

TEST(LocalContextStore, LoadsNothingOfAMalformedFile)
{
    const ScratchFolder scratch;
    EXPECT_EQ(load(scratch.path("missing.json")), PersistedState());
    // The pairs rename a field, remove the "synced" part and put a number in place of a truth
    // value. The sound folders are lost too: loading is all or nothing.
    for (const auto &[sound, faulty] : {std::pair("targetTitle", "title"), {"\"synced\"", "\"other\""}, {"true", "1"}})
        EXPECT_EQ(load(scratch.write("state.json", QByteArray(storedText).replace(sound, faulty))), PersistedState());
}

} // namespace
