#pragma once

#include "Screens/Live/LiveScreen.h"
#include "support/Views.h"
#include "support/WorkspaceFixture.h"

/// Ordinary words, `bytes` of them, as a broken service may send them at once.
inline std::string wordsOfSize(size_t bytes)
{
    std::string words;
    while (words.size() < bytes)
        words += "and then we moved the ledger ";
    words.resize(bytes);
    return words;
}

/// The live screen in a window of its own, as large as the main window gives it at first.
struct LiveScreenFixture : testing::Test, WorkspaceFixture {
    static constexpr auto hintRoute = "POST /api/interviews/live/hint";
    static constexpr auto questionField = "Type an interview question and press Return for a hint…";

    explicit LiveScreenFixture(const WorkspaceSetup &setup = {}) : WorkspaceFixture(setup) {}

    static std::string piece(const std::string &words) { return R"({"delta": ")" + words + "\"}\n"; }
    static std::string lastPiece(const std::string &words) { return piece(words) + R"({"done": true})" + "\n"; }

    /// Has the next hint begin with `start` and stay open.
    standin::HeldReply holdHint(const std::string &start = {})
    {
        return service.streamNext(hintRoute, standin::Reply::lines(start));
    }

    void answerNextWith(const std::string &words)
    {
        service.replaceNext(hintRoute, standin::Reply::lines(lastPiece(words)));
    }

    void ask(const QString &question)
    {
        window.fill(questionField, question);
        window.press(Qt::Key_Return);
    }

    void waitForHint(const QString &words) { ASSERT_EVENTUALLY(!app.generating && window.shows(words)); }
    qsizetype countOf(const QString &words) const { return window.texts().count(words); }

    WindowDriver window{liveScreen(app), {936, 716}};
};
