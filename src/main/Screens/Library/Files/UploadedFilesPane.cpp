/*
 * Shows the uploaded files as a grid of cards, or as a narrow column with the viewer beside it
 * once a file is open, all inside one drop area. A click on a card only sets the selected id; the
 * highlight, the layout and the viewer's source are lambdas that follow from it. Uploads and
 * deletions are handed to the model. The lambdas hold plain pointers to the models, which must
 * outlive the views.
 */
#include "Screens/Library/Files/UploadedFilesPane.h"

#include "Core/TextRules.h"
#include "Design/Kit.h"
#include "Screens/Library/LibraryModel.h"
#include "Screens/Viewer/DesktopDocumentViewer.h"

using namespace ui;

namespace {

constexpr int listWidth = Theme::Size::denseColumn;

/// The card follows the viewer, since the rows stay as it comes and goes: roomier in the grid, compact beside it.
View fileCard(UploadedFilesModel *files, const UploadedDocument &file, Flag inGrid)
{
    const View name = row({
        when(inGrid, icon("doc.fill", Theme::Type::body).color(Theme::muted)),
        label(file.name)
            .font([=] { return inGrid() ? Theme::Type::headline : Theme::Type::emphasis; }, Weight::Semibold)
            .color(Theme::ink)
            .lineLimit(1),
    });
    const View words = column({
        name.spacing(Theme::Space::snug),
        label(dotSeparated({file.type, fileSizeText(file.size)}))
            .font(Theme::Type::caption)
            .color(Theme::muted)
            .lineLimit(1),
    });
    // The capture copies the file, although it came by reference, so the card does not depend on
    // the list's own element staying in place.
    const Flag active = [=] { return files->selectedID.value() == file.id; };
    // A lambda rather than a fixed margin, so that an existing card changes its padding when the
    // viewer opens or closes.
    const Bound<QMargins> inset = [=] {
        const int side = inGrid() ? Theme::Space::card : Theme::Space::medium;
        return QMargins(side, side, side, side);
    };
    return selectableCard(words.spacing(Theme::Space::tight).fillWidth().padding(inset), active, [=] {
        files->selectedID = file.id;
    }).accessibleName(file.name);
}

// Serves both as the list's footer and below the empty state. It takes no drops itself; the area
// around the whole pane does.
View dropHint()
{
    const View hint = row({
        icon("arrow.up.doc", Theme::Type::caption),
        label(text("拖拽文件或文件夹到此处上传", "Drop files or folders here to upload")),
    });
    // The order of the calls matters: the first padding lies inside the tinted, dashed box, the
    // last one keeps the box away from its surroundings.
    return hint.spacing(Theme::Space::snug)
        .font(Theme::Type::caption)
        .color(Theme::muted)
        .padding(0, Theme::Space::control)
        .fillWidth(Align::Center)
        .background(Theme::subtle.opacity(0.55), Theme::Radius::control)
        .dashedBorder(Theme::border, 1, 4, 3)
        .padding(Theme::Space::control);
}

/// In place of the cards: the first load, or the invitation to upload.
View emptyLibrary(LibraryModel *model)
{
    UploadedFilesModel *files = &model->files;
    // Needs an empty list as well as a running load. When the first load fails, loading ends and
    // the empty state takes over, with the list's error as its failure.
    const Flag isFirstLoad = [=] { return model->loading && files->files.isEmpty(); };
    const View empty = emptyState({
        .icon = "paperclip",
        .title = text("暂无上传文件", "No Uploaded Files"),
        .subtitle = text("直接将桌面文件或文件夹拖到此处，或点击右上角上传。",
            "Drop files or folders here, or upload from the top right."),
        .actionTitle = text("上传文件", "Upload File"),
        .action = [=] { files->chooseAndUpload(); },
        .failure = files->files.error,
    });
    return when(isFirstLoad, spinner().fill(), column({empty, dropHint()}).padding(Theme::Space::section));
}

View viewer(LibraryModel *model)
{
    UploadedFilesModel *files = &model->files;
    // Has to give a source even when no file is open, so an empty document fills that gap.
    const auto source = [=] {
        return DesktopDocumentSource::remoteUploaded(files->openFile().value_or(UploadedDocument()));
    };
    // Deleting from the viewer only records the open file as pending; deletePending() removes it
    // once the user has confirmed. Closing clears the selection, which brings the grid back.
    return desktopDocumentViewer(model->app, source,
        {
            .allowFullscreen = true,
            .onDelete = [=] { files->filePendingDelete = files->openFile(); },
            .onClose = [=] { files->selectedID = std::nullopt; },
        });
}

} // namespace

View uploadedFilesPane(LibraryModel *model)
{
    UploadedFilesModel *files = &model->files;
    // Tests for the listed file, not just for a selected id: an id that the list does not contain
    // leaves the grid in place instead of opening a viewer on nothing.
    const Flag isOpen = [=] { return files->openFile().has_value(); };
    const auto card = [=](const UploadedDocument &file) { return fileCard(files, file, isNot(isOpen)); };
    // The cards keep their grid, their rows and their scroll while the viewer comes and goes beside them.
    const View list = listDetail(files->files.items(), card, isOpen, [=] { return viewer(model); },
        {
            .columnWidth = listWidth,
            .grid = Grids::dense,
            .list = {.spacing = Theme::Space::medium,
                .padding = {Theme::Space::section, Theme::Space::section, Theme::Space::section, Theme::Space::section},
                .footer = dropHint()},
            .placeholder = emptyLibrary(model),
            .showsPlaceholder = [=] { return files->files.isEmpty(); },
        });
    const DesktopDropOverlay overlay{
        .icon = u"arrow.up.doc.fill"_s,
        .title = text("松开以批量上传文件到资料库", "Drop Files or Folders to Upload"),
        .subtitle = text("支持 PDF、Word、Markdown、TXT、图片等格式，上传后自动提取正文供 AI 检索。",
            "Supports PDF, Word, Markdown, TXT, images, and folders. Text is automatically indexed for AI retrieval."),
    };
    // Wraps the list together with its placeholder, so files can be dropped on an empty library
    // too. Dropped paths take the same route as chosen ones, with the same limits.
    return acceptFileDrops(
        list.fill(), overlay, [=](QStringList paths) { files->upload(std::move(paths)); }, files->dropTargeted);
}
