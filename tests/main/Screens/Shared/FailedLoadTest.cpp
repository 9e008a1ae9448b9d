/*
 * Runs each of several lists through each way a load can fail, and checks that the failure takes
 * the place of the line for an empty list. A road opens its list and starts another load, a fault
 * spoils the reply to that load, and the retry gets an ordinary reply, which leaves the list empty
 * and ready for the next fault. A last part gives the first list an item and checks that a failure
 * does not remove it.
 */
#include "Data/Requests.h"
#include "support/ApplicationFixture.h"

#include <QJsonDocument>

using standin::Reply;

namespace {

/// One way in which the service fails a load.
struct Fault {
    std::string name;
    std::function<void(standin::Server &, const std::string &route)> arrange;
};

/// A list that says when it has nothing: the sidebar's chats, the files that a new tab's search finds, a job's
/// capabilities.
struct Road {
    std::string name;
    std::string route;
    QString emptyLine;
    std::function<void()> open, reload;
};

struct FailedLoadTest : testing::Test, ApplicationFixture {
    // The saved job is handed to the user's job list directly, so its row is there to click
    // without another load of the jobs.
    void openJob()
    {
        app.user().jobs.saved(
            await(app.api.repository.saveJob({.title = "Ledger Engineer", .company = "Larkspur"}, {})));
        app.section = WorkspaceSection::jobs;
        window.click("Ledger Engineer");
        window.click("Capabilities");
    }
};

TEST_F(FailedLoadTest, AListThatCouldNotBeLoadedSaysWhyInPlaceOfItsEmptyLineAndRetries)
{
    // A refusal with a message, a connection that is dropped, and a JSON body that ends in the
    // middle of an array.
    const std::vector<Fault> faults{{"refused",
                                        [](standin::Server &service, const std::string &route) {
                                            service.replaceNext(route, Reply::refusal(503, "The service is resting."));
                                        }},
        {"hung up", [](standin::Server &service, const std::string &route) { service.dropNextAfter(route, 0); }},
        {"broken", [](standin::Server &service, const std::string &route) {
             service.replaceNext(route, Reply::json(R"({"items": [)"));
         }}};
    // The first road needs nothing to open it, as the sidebar is already in the window. The second
    // searches for a word that no file matches, so its empty line is that of the search.
    const std::vector<Road> roads{
        {"recent chats", "GET /api/chat/conversations", u"No recent chats"_s, [] {},
            [&] { spawn(app.user().conversations.refresh()); }},
        {"new tab", "GET /api/documents", u"No matching files found"_s,
            [&] {
                window.click("Open File Preview Panel");
                window.fill("Search files, resumes, docs, or local files…", "nothing");
            },
            [&] { app.notifyLibraryChanged(); }},
        {"job detail", "GET /api/jobs/*/capabilities", u"No Capabilities Yet"_s, [&] { openJob(); },
            [&] { window.click("Refresh"); }},
    };
    for (const Road &road : roads) {
        road.open();
        // The list must load well once before it is made to fail, or the empty line could not be
        // seen to disappear.
        ASSERT_EVENTUALLY(window.shows(road.emptyLine)) << road.name;
        for (const Fault &fault : faults) {
            SCOPED_TRACE(road.name + ", " + fault.name);
            fault.arrange(service, road.route);
            road.reload();
            ASSERT_EVENTUALLY(window.shows("Retry"));
            EXPECT_FALSE(window.shows(road.emptyLine));
            // Only the refusal brings a text from the service; the other faults are checked by the
            // Retry button alone.
            if (fault.name == "refused")
                EXPECT_TRUE(window.shows("The service is resting."));
            // Until the reply of a retry comes, nobody knows that the list is empty.
            const standin::HeldReply retried = service.holdNext(road.route);
            window.click("Retry");
            // Makes sure that the retry is under way, so the next check looks at a list that is
            // waiting.
            ASSERT_EVENTUALLY(retried.reached());
            EXPECT_FALSE(window.shows(road.emptyLine));
            retried.release();
            // This also brings the list back to its starting state for the next fault.
            ASSERT_EVENTUALLY(window.shows(road.emptyLine) && !window.shows("Retry"));
        }
    }
    // A load that fails while the list has items keeps them, beside the failure.
    const std::string created =
        service.call(service.account, "POST", "/api/chat/conversations", R"({"type": "chat"})").body;
    const QString id = QJsonDocument::fromJson(QByteArray::fromStdString(created))["id"].toString();
    service.call(
        service.account, "PATCH", "/api/chat/conversations/" + id.toStdString(), R"({"title": "Salary talks"})");
    await(app.user().conversations.refresh());
    ASSERT_EVENTUALLY(window.shows("Salary talks"));
    // Relies on the order of both tables: the first fault is the refusal, whose message is
    // expected below, and the first road is the chats.
    faults.front().arrange(service, roads.front().route);
    await(app.user().conversations.refresh());
    ASSERT_EVENTUALLY(window.shows("The service is resting."));
    EXPECT_TRUE(window.shows("Salary talks"));
}

} // namespace
