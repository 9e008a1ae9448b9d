/*
 * Lays out the resumes page as a header, a stack of banners and a pane that also accepts dropped
 * files. The views hold no state of their own: they read the model's properties through bindings
 * and lambdas, and clicks and drops call back into it. The pane shows the filtered resumes as a
 * grid or, once a draft is open, as a column beside the editor. The lambdas capture the model as a
 * plain pointer, so it must outlive the views.
 */
#include "Screens/Resumes/ResumesScreen.h"

#include "Design/Kit.h"
#include "Localisation/DesktopL10n.h"
#include "Screens/Resumes/ResumeCard.h"
#include "Screens/Resumes/ResumeEditor.h"
#include "Screens/Resumes/ResumesModel.h"
#include "Screens/Shared/SidebarButton.h"
#include "Screens/Shared/WithModel.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

constexpr int columnWidth = Theme::Size::denseColumn;

View header(ResumesModel *model)
{
    // Import is off while a save, a delete or another import holds `busy`. Refresh depends on the
    // list's own `loading` instead, so the two do not block each other.
    const View import =
        secondaryButton(text("导入", "Import"), "square.and.arrow.down").disabled(model->busy).onClick([=] {
            model->importFile();
        });
    const View create =
        brandButton(text("新建简历", "New Resume"), "plus").onClick([=] { model->createBlankResume(); });
    const View refresh =
        quietIconButton("arrow.clockwise", text("刷新", "Refresh")).disabled(model->resumes.loading).onClick([=] {
            model->reload();
        });
    const View title = pageTitle(DesktopL10n::text("library.resumes", text("简历", "Resumes")));
    return pageHeader(sidebarButton(model->app), {title}, {import, create, refresh});
}

View banners(ResumesModel *model)
{
    const View progress = row({spinner(), label(model->dropProgressMessage).font(Theme::Type::body), spacer()})
                              .spacing(Theme::Space::small)
                              .padding(Theme::Space::card, Theme::Space::small)
                              .background(Theme::subtle, Theme::Radius::control);
    // The list's failure and that of an action are separate properties, so both can show at once
    // and neither overwrites the other. The progress row appears only while a drop has a message
    // to give.
    return group({
        bannerStack({{BannerKind::error, model->resumes.error}, {BannerKind::error, model->errorMessage},
                        {BannerKind::notice, model->infoMessage}},
            {.margins = pageBannerMargins}),
        when(notEmpty(model->dropProgressMessage),
            progress.padding(Theme::Space::page, Theme::Space::small, Theme::Space::page, 0)),
    });
}

View noResumes(ResumesModel *model)
{
    // The list's error is passed along as well, so that the empty page can tell a failed load from
    // a library that has no resumes.
    return emptyState({
        .icon = "doc.text",
        .title = text("暂无简历", "No Resumes"),
        .subtitle = text("可新建 Markdown 简历或导入 PDF / Word (.docx) 简历，也支持直接拖拽文件到此页面。",
            "Create a Markdown resume or import a PDF / .docx file, or drop files directly here."),
        .actionTitle = text("新建简历", "New Resume"),
        .action = [=] { model->createBlankResume(); },
        .failure = model->resumes.error,
    });
}

/// The resumes, on the grid while no editor is open, and in a column beside it while one is.
View resumeList(ResumesModel *model)
{
    const auto shown = [=] { return model->filteredResumes(); };
    // The cards are told whether the page is in its grid form, which it is exactly while no draft
    // is open.
    const Flag browse = isNot(model->draft.isOpen);
    const auto card = [=](const Resume &resume) { return resumeCard(model, resume, browse); };
    // An empty list means two things: before the first page has come it gets a spinner, afterwards
    // `noResumes`. Without this flag the page would claim to be empty while it is still loading.
    const Flag waiting = [=] { return model->resumes.waitsForFirstPage(); };
    // Asks the filtered list, so the placeholder also covers a search that matches nothing.
    const Flag hasMatches = [=] { return !model->filteredResumes().isEmpty(); };
    const View search = searchField(model->search, text("搜索简历…", "Search resumes…"));
    return listDetail(shown, card, model->draft.isOpen, resumeEditor(model),
        {
            .columnWidth = columnWidth,
            .grid = Grids::dense,
            .list = {.spacing = Theme::Space::medium,
                .padding = {Theme::Space::section, Theme::Space::medium, Theme::Space::section, Theme::Space::section}},
            .columnBackground = Theme::listPane,
            .header = row({search.maxWidth(Theme::Size::search), spacer()}).padding(0, Theme::Space::tight, 0, 0),
            .placeholder = when(waiting, spinner().fill(), noResumes(model)),
            .showsPlaceholder = [=] { return waiting() || !hasMatches(); },
        });
}

View resumesPane(ResumesModel *model)
{
    const View content = resumeList(model);
    const DesktopDropOverlay overlay{
        .icon = "doc.text.fill",
        .title = text("松开以导入简历", "Drop Resume Files to Import"),
        .subtitle = text("支持拖入 PDF、Word (.docx/.doc)、Markdown 或 TXT，自动提取并保存为简历。",
            "Drop PDF, Word, Markdown, or TXT files to extract and save as resumes."),
    };
    // The drop area wraps the list together with the editor, so files can be dropped while a
    // resume is open. `isDropTargeted` is handed over for the drop area to use.
    return acceptFileDrops(
        content, overlay, [=](QStringList paths) { model->importDropped(std::move(paths)); }, model->isDropTargeted);
}

} // namespace

View resumesPage(ResumesModel *model)
{
    return column({header(model), banners(model), resumesPane(model).fill()}).background(Theme::background);
}

View resumesScreen(Workspace &app)
{
    // `withModel` supplies the model that `resumesPage` takes, so this page and one over a
    // caller's model share the same layout.
    return withModel(resumesPage, app);
}
