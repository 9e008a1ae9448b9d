#include "Core/Json.h"
#include "Core/Observation.h"
#include "Design/Engine/ScrollArea.h"
#include "Design/Kit.h"
#include "Domain/Knowledge.h"
#include "Screens/Library/LibraryModel.h"
#include "Screens/Library/LibraryScreen.h"
#include "support/Measure.h"
#include "support/Painting.h"
#include "support/Streaming.h"
#include "support/Typing.h"
#include "support/Views.h"
#include "support/WorkspaceFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTextEdit>

using ui::ScrollArea;

namespace {

constexpr int folderSize = 1000;
// The two document lengths count UTF-16 units, as QString does, while editBytes counts UTF-8
// bytes, where a Chinese character takes three.
constexpr qsizetype documentLength = 20'000;
constexpr qsizetype longDocumentLength = 45'000;
constexpr qsizetype editBytes = 57 * 1024;
constexpr int editPieces = 600;
constexpr int frameCount = 300;
constexpr int pointsPerFrame = 40;
constexpr double frameMilliseconds = 16;

/// Prose of about `length` characters in both scripts, with headings, as people write.
QString prose(int number, qsizetype length)
{
    const QString paragraph =
        u"## Point %1\n\nName the **trade-off** first. 先确认目标，再讨论令牌桶与滑动窗口的取舍，"_s.arg(number)
        + u"说明存储不可用时会发生什么，以及为何按调用方分桶。 每个调用方一个桶。\n\n"_s;
    QString text;
    while (text.size() < length)
        text += paragraph;
    // Whole paragraphs overshoot, so the text is cut to the exact length, even in mid-sentence. No
    // character used here needs a surrogate pair, so none can be split.
    text.truncate(length);
    return text;
}

/// The library page without the rest of the window, over a stand-in of its own.
struct LibraryPage : WorkspaceFixture {
    LibraryPage()
    {
        app.libraryTab = LibraryTab::documents;
        model = std::make_shared<LibraryModel>(app);
        hold = model->holdForView();
        window.emplace(libraryPage(model.get()).owning(hold), QSize(1180, 760));
        // The page's own first load is over once the files, which come last, are listed.
        if (!waitUntil([&] { return !service.requests("GET /api/documents").empty(); }))
            throw std::runtime_error("The library did not load.");
        // Awaited, so that a scenario starts with this load finished and scripts its replies for
        // its own requests.
        await(model->loadAll());
    }

    // Destroyed in reverse order: the window goes first, while the model behind its raw pointer
    // still lives.
    std::shared_ptr<LibraryModel> model;
    std::shared_ptr<const void> hold;
    std::optional<WindowDriver> window;
};

// Picks the editor with the longest text, since the window may hold several; on a tie the first
// one found stays. The reference is good only as long as the window keeps that editor.
QTextEdit &editorOf(QWidget &window)
{
    QTextEdit *longest = nullptr;
    for (QTextEdit *editor : window.findChildren<QTextEdit *>()) {
        if (!longest || editor->document()->characterCount() > longest->document()->characterCount())
            longest = editor;
    }
    if (!longest)
        throw std::runtime_error("No editor is shown.");
    return *longest;
}

} // namespace

SCENARIO(LibraryOpensALargeFolder)
{
    QList<KnowledgeDoc> folder;
    for (int number = 0; number < folderSize; ++number) {
        folder.append({.id = u"doc-%1"_s.arg(number),
            .title = u"Design notes %1"_s.arg(number),
            .content = prose(number, documentLength),
            .category = u"technical"_s,
            .updatedAt = u"2026-12-01"_s});
    }
    const std::string reply = json::encode(folder).toStdString();

    LibraryPage page;
    page.service.replaceNext("GET /api/knowledge", standin::Reply::json(reply));
    const auto held = page.service.holdNext("GET /api/knowledge");
    page.model->knowledge.openRoot();
    if (!waitUntil([&] { return held.reached(); }))
        throw std::runtime_error("The folder was not asked for.");

    // Two clocks overlap here: the total runs from the release of the reply, this one from the
    // moment the decoded documents reach the model. Their difference is roughly the transfer and
    // the decoding.
    QElapsedTimer sinceDecoded;
    const Subscription decoded = observe(page.model->knowledge.docs, [&] { sinceDecoded.start(); });
    const double total = millisecondsOf([&] {
        held.release();
        if (!waitUntil([&] { return page.window->find(u"Design notes 0"_s) != nullptr; }))
            throw std::runtime_error("The folder was not shown.");
        ui::settle();
        processPendingEvents();
    });
    const double painted = sinceDecoded.nsecsElapsed() / 1e6;
    report(u"Library: 1,000 documents (%1 MB) from the reply to the first screenful"_s.arg(reply.size() >> 20), total,
        1000, "ms");
    report("Library: the first screenful after the decoded reply", painted, 100, "ms");

    const QPointer<ScrollArea> area = &largestScrollArea(page.window->window());
    QList<double> frames;
    for (int frame = 0; frame < frameCount && area; ++frame)
        frames.append(untilPainted([&] { area->scrollTo(area->position() + pointsPerFrame); }));
    if (!area)
        throw std::runtime_error("The folder went away while it scrolled.");
    report("Library: scrolling the folder, median frame", percentile(frames, 0.5), 8, "ms");
    report("Library: scrolling the folder, p95 frame", percentile(frames, 0.95), 8, "ms");
}

SCENARIO(LibraryEditsALongDocumentInSplitView)
{
    LibraryPage page;
    KnowledgeModel &knowledge = page.model->knowledge;
    // The document is handed to the model as it is, without being saved at the service first.
    knowledge.selectDoc(
        {.id = u"long"_s, .title = u"Long"_s, .content = prose(1, longDocumentLength), .category = u"technical"_s});
    knowledge.draft.mode = DocViewMode::split;
    // Painting lets the split view come into being before its editor is looked up.
    untilPainted([] {});
    QTextEdit &editor = editorOf(page.window->window());
    editor.setFocus();
    // With the cursor at the end the keys append, which is what lets the check below look for 200
    // letters at the end of the draft.
    editor.moveCursor(QTextCursor::End);
    QList<double> echoes;
    for (int key = 0; key < 200; ++key)
        echoes.append(millisecondsToEchoKey(editor));
    if (!knowledge.draft.content.value().endsWith(QString(200, u'a')))
        throw std::runtime_error("The keys did not arrive.");
    report("Library: a key in the split editor of 45,000 characters, p99", percentile(echoes, 0.99), frameMilliseconds,
        "ms");
}

SCENARIO(LibraryStreamsAnAIEdit)
{
    QString rewritten;
    for (int number = 1; rewritten.toUtf8().size() < editBytes; ++number)
        rewritten += prose(number, 400);

    LibraryPage page;
    KnowledgeModel &knowledge = page.model->knowledge;
    // Saved through the repository first, so that the edit runs on a document the service knows.
    const KnowledgeDoc doc = await(page.app.api.repository.saveKnowledge(
        {.title = u"Notes"_s, .content = u"Before"_s, .category = u"general"_s}, {}));
    await(page.model->loadAll());
    knowledge.selectDoc(doc);
    knowledge.aiInstruction = u"Rewrite"_s;
    const auto stream = page.service.streamNext("POST /api/knowledge/*/ai-edit");
    knowledge.runAIEdit();
    if (!waitUntil([&] { return !page.service.requests("POST /api/knowledge/*/ai-edit").empty(); }))
        throw std::runtime_error("The edit was not asked for.");

    QElapsedTimer sincePiece;
    // Restarted whenever the draft changes, so a figure covers the way from the changed draft to
    // the screen, not the way from the service.
    const Subscription arrived = observe(knowledge.draft.content, [&] { sincePiece.start(); });
    QList<double> pieces;
    for (qsizetype piece = 0, sent = 0; piece < editPieces; ++piece) {
        // Multiplying before dividing spreads the remainder over the pieces: 1,000 characters
        // would end at 1, 3, 5, 6 and so on, and the last piece ends exactly at the full length.
        const qsizetype end = rewritten.size() * (piece + 1) / editPieces;
        const QString text = rewritten.sliced(sent, end - sent);
        sent = end;
        const QString expected = rewritten.first(end);
        stream.send(standin::event("content", json::encode(text).toStdString()));
        // The draft has to hold just what was sent so far, so the streamed text must replace the
        // old content, not follow it.
        if (!waitUntil([&] { return knowledge.draft.content.value().size() == expected.size(); }))
            throw std::runtime_error("A piece did not arrive.");
        ui::settle();
        processPendingEvents();
        pieces.append(sincePiece.nsecsElapsed() / 1e6);
        // The pause comes after the clock is read, so it spaces the pieces without counting in
        // their times.
        passTime(16ms);
    }
    report("Library: an AI edit piece painted while 57 KB stream in, median", percentile(pieces, 0.5), 4, "ms");
    report("Library: an AI edit piece painted while 57 KB stream in, p99", percentile(pieces, 0.99), 4, "ms");
    report("Library: the last tenth's pieces against the first's", lastTenthOverFirst(pieces), 2, "times");
}
