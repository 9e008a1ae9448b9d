/*
 * Puts a scrolling console of cards above a preview of the active file. The cards work on
 * LocalFilesModel and its LocalContextManager: checkboxes set the options, buttons start an
 * organise, an import or a chat with the selected files, and a finished organise comes back
 * through lastResult as a card with links into the library. The column measures its own height and
 * derives the console's limit from it, so that the preview keeps its least height where there is
 * room.
 */
#include "Screens/LocalFiles/ConsoleCards.h"

#include "Design/Kit.h"
#include "Screens/LocalFiles/LocalFilesModel.h"
#include "Screens/LocalFiles/WorkMemoryCard.h"
#include "Screens/Viewer/DesktopDocumentViewer.h"
#include "Services/LocalContext/LocalContextManager.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

View permissionCard(LocalFilesModel *model)
{
    LocalContextManager &manager = model->manager;
    // Read in a closure because the card is built even while no folder is denied. The empty name
    // used then is not seen, as consoleCards shows the card only when there is a folder name.
    const Text heading = [&manager] {
        const QString folder = manager.permissionDeniedFolderName.value().value_or(QString());
        return text("无法读取「%1」", "No permission to read \"%1\"").arg(folder)();
    };
    const View words =
        column({
                   label(heading).font(Theme::Type::body, Weight::Semibold).color(Theme::ink),
                   label(text("当前用户没有读取该文件夹的权限。请在文件管理器中为它开放读取权限，然后点击重新扫描。",
                             "Your user may not read this folder. Allow reading it in the file manager, then rescan."))
                       .font(Theme::Type::small)
                       .color(Theme::muted),
               })
            .spacing(Theme::Space::nudge);
    return row({
                   icon(u"lock.trianglebadge.exclamationmark"_s, Theme::Type::permissionWarning).color(Theme::warning),
                   words,
                   spacer(Theme::Space::snug),
                   brandButton(text("显示文件夹", "Show in Files")).onClick([&manager] {
                       manager.openSystemPrivacySettings();
                   }),
               })
        .align(Align::Top)
        .spacing(Theme::Space::control)
        .padding(Theme::Space::medium)
        .desktopCard(Theme::Radius::card);
}

View banners(LocalFilesModel *model)
{
    LocalContextManager &manager = model->manager;
    // The console's own failure, or else the folder manager's; the cross clears both.
    const Binding<QString> error{[model, &manager] {
                                     // The stored message is a phrase, and the second call turns
                                     // it into a string. Emptiness is tested on that string, so an
                                     // empty message of the console's own lets the manager's
                                     // through, and when both are empty the binding reads as
                                     // empty.
                                     const QString own = model->errorMessage.value()();
                                     return own.isEmpty() ? manager.errorMessage.value()() : own;
                                 },
        [model](const QString &) { model->dismissError(); }};
    // The error needs the wrapped binding because it has two sources. The notice has one, so the
    // model's field is passed as it is.
    return bannerStack({{BannerKind::error, error}, {BannerKind::notice, model->infoMessage}});
}

View option(Binding<bool> on, Text words)
{
    // The tick goes through the binding into the model's own field, so no copy of the options is
    // kept here that would have to be applied later.
    return checkbox(on, label(std::move(words)).font(Theme::Type::small).color(Theme::ink));
}

View organiseCard(LocalFilesModel *model)
{
    LocalContextManager &manager = model->manager;
    const Flag organizing = model->organizing;
    // Both halves are needed: with no files ticked there is nothing to work on, and with 3 ticked
    // during a run the flag is still false, so none of the three buttons can start a second job.
    // With 3 ticked and no run it is true.
    const Flag idle = [model, &manager] { return !model->organizing.value() && !manager.selectedItems().isEmpty(); };
    // The count is taken at each reading and follows the ticks. The limit of 30 is written into
    // both strings, so these words must be changed by hand if the size of a batch changes.
    const Text selection = [&manager] {
        return text(
            "已勾选 %1 份本地文件（单次最多 30 份）。整理后的知识库与工作回忆录将同步到 AI 助手与面试实时提词。",
            "%1 files selected (up to 30 per batch). Organized docs & Career Memory sync directly to AI Chat and Live "
            "Prompts.")
            .arg(manager.selectedItems().size())();
    };
    // A run may not have reported a step yet; the general sentence then stands in, so the spinner
    // is never left without words.
    const Text progress = [model] {
        const QString now = model->progressMessage.value()();
        return now.isEmpty() ? text("正在提取并整理本地资料…", "Extracting & organizing local context…")() : now;
    };
    const View progressRow = row({spinner(Theme::Size::progressSpinner),
                                     label(progress).font(Theme::Type::callout, Weight::Medium).color(Theme::ink)})
                                 .spacing(Theme::Space::control)
                                 .padding(Theme::Space::control)
                                 .fillWidth()
                                 .background(Theme::subtle, Theme::Radius::medium);
    // All three buttons share the idle flag. The first also changes its own title during a run, so
    // it explains why it is disabled.
    const View actions = row(
        {
            brandButton(
                either(organizing, text("整理中…", "Organizing…"), text("AI 智能整理", "AI Organize")), u"sparkles"_s)
                .enabled(idle)
                .onClick([model] { model->runAIOrganize(); }),
            secondaryButton(text("直接导入", "Import Raw"), u"square.and.arrow.down"_s).enabled(idle).onClick([model] {
                model->runDirectImport();
            }),
            secondaryButton(text("AI 对话", "Ask AI"), u"bubble.left.and.bubble.right"_s)
                .enabled(idle)
                .onClick([model] { model->sendSelectedToChat(); }),
        })
                             .spacing(Theme::Space::small);
    // The progress row has its place between the options and the buttons and is there only during
    // a run.
    return column(
        {
            column({
                       label(text("整理本地上下文到 Quorvanta 资料库", "Ingest & Organize Desktop Context"))
                           .font(Theme::Type::reading, Weight::Semibold)
                           .color(Theme::ink),
                       label(selection).font(Theme::Type::small).color(Theme::muted),
                   })
                .spacing(Theme::Space::nudge),
            column(
                {
                    option(model->updateCareerMemory, text("同步提炼工作回忆录", "Extract Career Memory Facts")),
                    option(model->createResumeIfFound, text("识别简历并自动存入简历库", "Auto-Save Detected Resumes")),
                    option(model->alsoUploadOriginals, text("同时保存原文件到「上传文件」", "Also Upload Originals")),
                })
                .spacing(Theme::Space::snug),
            when(organizing, progressRow),
            actions,
        })
        .spacing(Theme::Space::control)
        .padding(Theme::Space::card)
        .fillWidth()
        .desktopCard(Theme::Radius::card);
}

View createdDocumentRow(LocalFilesModel *model, const OrganizeContextDocSummary &document)
{
    // Copied out because the click comes later, when the result that holds this document may have
    // been replaced by a newer one.
    const QString id = document.id;
    // A missing category and an empty one are treated alike: both give an empty string, and the
    // row then gets an empty View in place of the pill.
    const QString category = document.category.value_or(QString());
    return row({
                   icon(u"doc.text"_s, Theme::Type::small).color(Theme::muted),
                   label(document.title).font(Theme::Type::callout, Weight::Medium).color(Theme::ink).lineLimit(1),
                   category.isEmpty() ? View() : statusPill(category, u"applied"_s),
                   spacer(),
                   icon(u"chevron.right"_s, Theme::Type::caption).color(Theme::muted),
               })
        .spacing(Theme::Space::small)
        .padding(Theme::Space::control, Theme::Space::small)
        .background(Theme::subtle.opacity(0.65), Theme::Radius::control)
        .onClick([model, id] { model->app.openKnowledgeDocument(id); });
}

View resultCard(LocalFilesModel *model, const OrganizeContextResult &result)
{
    Workspace &app = model->app;
    // Held by value for the click, like the document ids below: `result` is a reference that need
    // not live as long as the button does.
    const QString folderID = result.folder.id;
    const View heading = row({
        iconLabel(u"checkmark.seal.fill"_s, text("整理完成：%1", "Organized: %1").arg(result.folder.title))
            .font(Theme::Type::emphasis, Weight::Semibold)
            .color(Theme::success)
            .lineLimit(1)
            .layoutPriority(-1),
        spacer(Theme::Space::snug),
        secondaryButton(text("查看知识库 →", "Open Docs →")).onClick([&app, folderID] {
            app.openKnowledgeDocument(folderID);
        }),
    });
    // This button and the one for resumes are always built, but they are placed in the card only
    // if the result calls for them. The version and the count are fixed at this point, which suits
    // a card that describes one finished run.
    const View memory = secondaryButton(
        text("回忆录已更新 (v%1)", "Memory Updated (v%1)").arg(result.careerMemoryVersion), u"book.closed"_s)
                            .font(Theme::Type::small, Weight::Medium)
                            .onClick([&app] { app.goToLibrary(LibraryTab::careerMemory); });
    const View resumes = secondaryButton(
        text("已存入 %1 份简历", "Saved %1 Resume(s)").arg(result.createdResumes.size()), u"person.text.rectangle"_s)
                             .font(Theme::Type::small, Weight::Medium)
                             .onClick([&app] { app.openResumes(); });
    // One row for each created document, in the order of the result; with none created the column
    // is simply empty.
    Views documents;
    for (const OrganizeContextDocSummary &document : result.createdDocs)
        documents.push_back(createdDocumentRow(model, document));
    // The last row takes an empty View for each button that doesn't apply. A run that left the
    // memory alone but created 2 resumes shows just the one that says "Saved 2 Resume(s)".
    return column(
        {
            heading,
            label(result.summary).font(Theme::Type::callout).color(Theme::ink).lineSpacing(Theme::Type::paragraphLines),
            column(documents).spacing(Theme::Space::snug),
            row({result.careerMemoryUpdated ? memory : View(), result.createdResumes.isEmpty() ? View() : resumes})
                .spacing(Theme::Space::small),
        })
        .spacing(Theme::Space::control)
        .padding(Theme::Space::medium)
        .fillWidth()
        .desktopCard(Theme::Radius::card);
}

View consoleCards(LocalFilesModel *model)
{
    LocalContextManager &manager = model->manager;
    // The denied folder and the banners come first, so that what needs attention is in sight
    // before the console has to be scrolled. The last card is drawn from the value in lastResult
    // and is absent while there is none.
    return column(
        {
            when([&manager] { return manager.permissionDeniedFolderName.value().has_value(); }, permissionCard(model)),
            banners(model),
            workMemoryCard(model, true),
            organiseCard(model),
            whenSome(model->lastResult, [=](const OrganizeContextResult &result) { return resultCard(model, result); }),
        })
        .spacing(Theme::Space::control)
        .padding(Theme::Space::large, Theme::Space::medium);
}

View preview(LocalFilesModel *model)
{
    const Flag hasFile = [model] { return model->activeItem.value().has_value(); };
    // The viewer gets a function, not a fixed source, so one viewer can follow the active file.
    // The function must cope with no file being active, as it may be asked then too; it answers
    // with an empty id.
    const auto source = [model] {
        const std::optional<DesktopFileItem> shown = model->activeItem.value();
        return DesktopDocumentSource::localFile(shown ? shown->id : QString());
    };
    const View nothing = emptyState({
        .icon = u"doc.plaintext"_s,
        .title = text("选择左侧文件在线预览", "Select a File to Preview"),
        .subtitle =
            text("支持 PDF、Word、PPT、Excel、Markdown、CSV、JSON 与图片原生内嵌预览，也可切换查看 AI 提取正文。",
                "Preview PDFs, Word, PPT, Excel, Markdown, CSV, JSON, and images inline, or toggle AI-extracted text."),
    });
    // The least height is the same constant that both limits of the console subtract. Changed in
    // one place alone, the console would take room that the preview claims.
    return when(hasFile, desktopDocumentViewer(model->app, source, {.allowFullscreen = true}), nothing.fill())
        .minHeight(Theme::Size::shortestFilePreview)
        .fill();
}

} // namespace

int consoleHeightLimit(int offered)
{
    // The outer max has the last word. Take made-up sizes: shortest console 100, tallest 400,
    // preview 300, gap 10. A column of 1000 leaves 690 and is capped at 400; one of 600 gives 290;
    // one of 350 leaves 40, which is raised to 100, and there the two parts together need more
    // than the column offers.
    return std::max(Theme::Size::shortestConsole,
        std::min(Theme::Size::tallestConsole, offered - Theme::Size::shortestFilePreview - Theme::Space::control));
}

View consoleAndPreview(LocalFilesModel *model)
{
    // A default QSize has a height of -1, so until the column is measured the sum in `limit` is
    // negative and the console gets its shortest height.
    const State<QSize> offered;
    LocalContextManager &manager = model->manager;
    // These three are the parts that can make the cards tall: the expanded section, the result
    // card and the permission card. Any one of them brings in the cap of tallestConsole.
    const Flag scrolls = [model, &manager] {
        return model->codexExpanded.value() || model->lastResult.value().has_value()
            || manager.permissionDeniedFolderName.value().has_value();
    };
    // Even the plain cards scroll rather than push the preview under its least height, where the column would cut
    // off the end of the document or of the empty state.
    const Bound<int> limit = [offered, scrolls] {
        const int height = offered().height();
        // The two branches differ in that cap alone. Without tall parts the console may use all
        // that the preview leaves over.
        return scrolls()
            ? consoleHeightLimit(height)
            : std::max(Theme::Size::shortestConsole, height - Theme::Size::shortestFilePreview - Theme::Space::control);
    };
    const View console = scroll(consoleCards(model))
                             .maxHeight(limit)
                             .fixedHeight()
                             .fillWidth()
                             .background(Theme::listPane.opacity(0.45));
    // Measured on the outer column, which fills the space it is given. Measured on the console,
    // the height would depend on the limit that is computed from it.
    return column({console, divider(), preview(model)}).fill().background(Theme::background).readSize(offered);
}
