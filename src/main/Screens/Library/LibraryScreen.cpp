/*
 * Builds the library page: a header, the tab bars, the banners and the pane that the model names.
 * placePanes gets its panes from paneShown and yields two places, one for the content and one for
 * the header actions, so that both change together. Tab choices are written to the workspace, from
 * which the model derives its pane, and come back to the page that way. The two deletion dialogs
 * hang on their own panes, while the sheet for AI creation hangs on the whole page.
 */
#include "Screens/Library/LibraryScreen.h"

#include "Design/Kit.h"
#include "Localisation/DesktopL10n.h"
#include "Screens/Library/CareerMemory/CareerMemoryPane.h"
#include "Screens/Library/Files/UploadedFilesPane.h"
#include "Screens/Library/Hosted/HostedTab.h"
#include "Screens/Library/Knowledge/AICreateSheet.h"
#include "Screens/Library/Knowledge/KnowledgePane.h"
#include "Screens/Library/LibraryModel.h"
#include "Screens/Library/LibraryToolbar.h"
#include "Screens/Shared/SidebarButton.h"
#include "Screens/Shared/WithModel.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

/// The tabs drop their words where the page is narrower than the tabs are with them (with the documents' own or
/// without).
View tabBars(LibraryModel *model)
{
    Workspace &app = model->app;
    const Options tabs = [] {
        QList<Option> options;
        for (const LibraryTab tab :
            {LibraryTab::careerMemory, LibraryTab::recordings, LibraryTab::cards, LibraryTab::documents}) {
            options.append({.id = optionId(tab), .label = title(tab), .iconly = iconly(tab)});
        }
        return options;
    };
    const Options subTabs =
        optionsOf({LibraryDocsSubTab::knowledge, LibraryDocsSubTab::files, LibraryDocsSubTab::localContext},
            [](LibraryDocsSubTab tab) { return title(tab); });
    const Flag onDocs = [&app] { return app.libraryTab.value() == LibraryTab::documents; };
    // The last argument gives "1" under Docs and "0" elsewhere: it changes when the sub-tabs come
    // or go, and with them the width that the bars need.
    return fittingSectionBars(
        [=, &app](const Flag &iconsOnly) {
            // iconsOnly reaches the main tabs alone; the sub-tabs keep their words whatever the
            // width.
            return row({
                sectionBar(tabs, choice(app.libraryTab), false, iconsOnly).fixedWidth(),
                when(
                    onDocs, row({tabDivider(), sectionBar(subTabs, choice(app.libraryDocsSubTab), true).fixedWidth()})),
            });
        },
        {24, 0, 24, 10}, [onDocs] { return QString::number(onDocs()); });
}

View progressBanner(LibraryModel *model)
{
    const View content = row({spinner(), label(model->dropProgressMessage).color(Theme::ink).lineLimit(1), spacer()});
    // Shown as long as the message is not empty, so whoever sets it has to empty it to take the
    // spinner away.
    return when(notEmpty(model->dropProgressMessage),
        content.spacing(Theme::Space::small)
            .font(Theme::Type::body)
            .padding(Theme::Space::card, Theme::Space::small)
            .background(Theme::subtle, Theme::Radius::control)
            .padding(Theme::Space::page, Theme::Space::small, Theme::Space::page, Theme::Space::snug));
}

View banners(LibraryModel *model)
{
    // Both conditions count: a conflict left standing while another pane is shown must not put a
    // memory reload beside that pane's error.
    const Flag offersReload = [=] { return model->memory.conflict && model->pane() == LibraryPane::careerMemory; };
    // Closing the conflict's banner ends the conflict too, where the banner offered to end it.
    const Binding<QString> error{[=] { return model->errorMessage.value()(); },
        [=](const QString &message) {
            // An empty message means that the banner was closed. On another pane this empties the
            // message alone, and memory.conflict stays set.
            if (message.isEmpty() && model->pane() == LibraryPane::careerMemory)
                model->dismissError();
            else
                model->errorMessage = verbatim(message);
        }};
    const View stack = column({
        bannerStack(
            {
                {BannerKind::error, error, either(offersReload, text("重新加载最新版本", "Reload Latest"), Phrase()),
                    [=] { model->memory.reload(); }},
                {BannerKind::notice, model->infoMessage},
            },
            {.margins = pageBannerMargins}),
        progressBanner(model),
    });
    // Hides the progress line too, since it is part of the same stack.
    return when([=] { return !model->handlesOwnBanners(); }, stack);
}

Dialog documentDeletion(LibraryModel *model);
Dialog fileDeletion(LibraryModel *model);

/// The pane shown, with the actions for the end of the header: the page's own, or a hosted one's.
HostedPane paneShown(LibraryModel *model, LibraryPane pane)
{
    Workspace &app = model->app;
    // There is no default case, so a compiler that checks enum switches can point out a pane added
    // without a case here; running past the switch would be undefined behaviour.
    switch (pane) {
    case LibraryPane::careerMemory:
        return {careerMemoryPane(model), careerMemoryActions(model)};
    case LibraryPane::recordings:
        return recordingsTab(app);
    case LibraryPane::cards:
        return questionCardsTab(app, model->hosting);
    case LibraryPane::knowledge:
        return {knowledgePane(model).dialog(model->knowledge.confirmDelete, documentDeletion(model)),
            knowledgeActions(model)};
    case LibraryPane::files:
        return {uploadedFilesPane(model).dialog(presence(model->files.filePendingDelete), fileDeletion(model)),
            filesActions(model)};
    case LibraryPane::localContext:
        return desktopFilesTab(app);
    }
    Q_UNREACHABLE();
}

// The action names no document: which one goes is settled by the knowledge model when the user
// confirms.
Dialog documentDeletion(LibraryModel *model)
{
    return confirmation({
        .title = text("确定要删除这篇知识库文档吗？", "Delete this knowledge document?"),
        .message = text("该文档及其子文档将被永久删除。",
            "This document and any nested child documents will be permanently deleted."),
        .confirm = text("删除文档", "Delete Document"),
        .act = [=] { model->knowledge.deleteOpenDocument(); },
    });
}

Dialog fileDeletion(LibraryModel *model)
{
    // Looked up when the title is read, because the dialog is built with the pane and not with the
    // file. With no file pending the name is empty.
    const Text name = [=] {
        const std::optional<UploadedDocument> file = model->files.filePendingDelete;
        return file ? file->name : QString();
    };
    return confirmation({
        .title = [=] { return text("确定要删除「%1」吗？", "Delete \"%1\"?").arg(name())(); },
        .message = text("删除后无法恢复。", "This action cannot be undone."),
        .confirm = text("删除文件", "Delete File"),
        .act = [=] { model->files.deletePending(); },
    });
}

} // namespace

View libraryPage(LibraryModel *model)
{
    const View title = pageTitle(DesktopL10n::text("tabs.library", text("资料库", "Library")));
    const PanePlaces shown =
        placePanes([=] { return model->pane(); }, [=](LibraryPane pane) { return paneShown(model, pane); },
            [](Views actions) { return row(std::move(actions)).spacing(Theme::Space::small); });
    const View page = column({
        pageHeader(sidebarButton(model->app), {title}, {shown.headerActions}),
        tabBars(model),
        banners(model),
        shown.content.fill(),
    });
    return page.fill().background(Theme::background).sheet(model->knowledge.showAICreate, [=] {
        return aiCreateSheet(model);
    });
}

// The workspace is all that a caller needs here; libraryPage is for one that already has a model.
View libraryScreen(Workspace &app)
{
    return withModel(libraryPage, app);
}
