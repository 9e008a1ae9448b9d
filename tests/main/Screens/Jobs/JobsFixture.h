#pragma once

#include "Core/Json.h"
#include "Domain/Job.h"
#include "support/WorkspaceFixture.h"

/// A signed-in workspace with a few jobs of the user's own.
struct JobsFixture : WorkspaceFixture {
    // The arguments are pasted into the JSON unescaped, so they must not contain quotes. The
    // location is pasted as a whole JSON value: null, or text with its own quotes, as in
    // R"("Seattle")".
    Job addJob(const std::string &title, const std::string &company, const std::string &status = "tracking",
        const std::string &location = "null")
    {
        const standin::Reply reply = service.call(service.account, "POST", "/api/jobs",
            R"({"title": ")" + title + R"(", "company": ")" + company
                + R"(", "url": "https://example.com/job", "location": )" + location
                + R"(, "description": "Build the ledger.", "salary": null, "job_type": null, "job_code": null,
                "status": ")"
                + status + R"(", "strategy": null, "priority": "medium", "notes": null})");
        return json::decode<Job>(QByteArray::fromStdString(reply.body));
    }
};
