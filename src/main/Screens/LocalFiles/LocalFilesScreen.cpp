/*
 * Builds a page with two faces over one model: an introduction with connect buttons while no
 * folder is authorised, and the file list with its console and preview once there is one. Small
 * functions each build a part. Clicks and drops go to the model's methods, and the parts follow
 * flags read from the model and its manager. The page can stand as a screen of its own or be
 * handed to a host together with two header buttons that work on the same model.
 */
#include "Screens/LocalFiles/LocalFilesScreen.h"

#include "Design/Kit.h"
#include "Screens/LocalFiles/ConsoleCards.h"
#include "Screens/LocalFiles/FilesColumn.h"
#include "Screens/LocalFiles/LocalFilesModel.h"
#include "Screens/LocalFiles/WorkMemoryCard.h"
#include "Screens/Shared/WithModel.h"
#include "Services/LocalContext/LocalContextManager.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

View featureHint(const QString &symbol, Text title, Text detail)
{
    return column({
                      icon(symbol, Theme::Type::featureSymbol).weight(Weight::Medium).color(Theme::ink),
                      label(std::move(title)).font(Theme::Type::emphasis, Weight::Semibold).color(Theme::ink),
                      label(std::move(detail))
                          .font(Theme::Type::small)
                          .color(Theme::muted)
                          .lineSpacing(Theme::Type::paragraphLines),
                  })
        .spacing(Theme::Space::snug)
        .padding(Theme::Space::card)
        .fill(Align::TopLeading)
        .desktopCard(Theme::Radius::card);
}

View hero()
{
    return column(
        {
            emptyIllustration(DesktopEmptyArtwork::documents, Theme::Size::filesIllustration),
            label(text("接入桌面文件，自动整理成求职资料库", "Connect Desktop Files to Build Your Library"))
                .font(Theme::Type::title1, Weight::Semibold)
                .color(Theme::ink)
                .textAlign(Align::Center),
            label(
                text("授权访问你的桌面或本地文件夹，读取简历、项目方案、复盘笔记和面试文档（PDF / Word / Markdown / "
                     "TXT），由 AI 自动归类为结构化知识库、提炼工作回忆录，直接供 AI 助手和面试实时提词检索。",
                    "Grant access to your Desktop or local folders to scan resumes, project specs, notes, and "
                    "PDFs/DOCX "
                    "files. Quorvanta AI organizes them into structured Knowledge Docs and Career Memory for Chat and "
                    "Live Prompts."))
                .font(Theme::Type::emphasis)
                .color(Theme::muted)
                .lineSpacing(Theme::Type::readingLines)
                .textAlign(Align::Center)
                .maxWidth(Theme::Size::welcomeColumn, Align::Center),
        })
        .spacing(Theme::Space::card)
        .align(Align::Center)
        .fillWidth(Align::Center);
}

// One flag drives both the first button's label and the disabled state of the whole row, so
// neither button can start something else while a scan runs, whoever started it.
View onboardingButtons(LocalFilesModel *model)
{
    const Flag scanning = model->manager.scanning;
    return row({
                   brandButton(either(scanning, text("正在扫描桌面…", "Scanning Desktop…"),
                                   text("一键授权并扫描桌面 (Desktop)", "Connect & Scan Desktop")),
                       u"desktopcomputer"_s)
                       .onClick([model] { model->connectDesktop(); }),
                   secondaryButton(text("选择本地文件夹…", "Choose Folder…"), u"folder.badge.plus"_s).onClick([model] {
                       model->chooseFolders();
                   }),
               })
        .spacing(Theme::Space::medium)
        .disabled(scanning)
        .fillWidth(Align::Center);
}

View featureHints()
{
    return row(
        {
            featureHint(u"lock.shield"_s, text("隐私可控", "Private by Design"),
                text("仅扫描你授权的目录，自动跳过隐藏文件、.env 与密钥；入库前可逐篇预览文本。",
                    "Scans only authorized folders, skips hidden files & secrets, and previews text before upload.")),
            featureHint(u"sparkles"_s, text("AI 自动归类整理", "AI Structured Library"),
                text("将碎片文档按项目与主题整合成清晰知识库目录，同步提炼量化工作回忆录。",
                    "Synthesizes scattered notes into structured Knowledge Docs and Career Memory facts.")),
            featureHint(u"arrow.triangle.2.circlepath"_s, text("增量检测变化", "Incremental Rescan"),
                text("自动记住已入库文件指纹，后续更新只高亮新增与修改过的本地文档。",
                    "Tracks file fingerprints so later scans highlight only new or modified files.")),
        })
        .align(Align::Top)
        .spacing(Theme::Space::pane);
}

// Shows the work memory card here too, so it can be used before any folder is connected. The drop
// tip holds because `localFilesPage` puts the drop area around both faces.
View onboarding(LocalFilesModel *model)
{
    const View canvas = column(
        {
            spacer(Theme::Space::immense),
            hero(),
            onboardingButtons(model),
            workMemoryCard(model, false).maxWidth(Theme::Size::onboardingColumn, Align::Center),
            featureHints().maxWidth(Theme::Size::onboardingColumn, Align::Center).padding(0, Theme::Space::small, 0, 0),
            label(text("提示：也可以直接从文件管理器拖拽文件夹到此窗口",
                      "Tip: You can also drag and drop folders from your file manager onto this window."))
                .font(Theme::Type::small)
                .color(Theme::muted)
                .fillWidth(Align::Center),
            spacer(Theme::Space::vast),
        })
                            .spacing(Theme::Space::sheet)
                            .align(Align::Center)
                            .padding(Theme::Space::wide);
    // The introduction is a tall stack, so it scrolls; filling the width keeps the column centred
    // in a wide window.
    return scroll(canvas.fillWidth(Align::Center));
}

// The console and preview are passed in as the detail that the files column places beside itself.
View splitWorkspace(LocalFilesModel *model)
{
    return filesBeside(model, consoleAndPreview(model)).fill();
}

// The subtitle describes what `LocalFilesModel::dropped` does: folders are added, and dropped
// files that are found in the list become the choice. A change there needs a change of these
// words.
DesktopDropOverlay dropInvitation()
{
    return {
        .icon = u"desktopcomputer.and.arrow.down"_s,
        .title = text("松开以接入桌面文件或文件夹", "Drop Files or Folders to Scan"),
        .subtitle = text("拖入文件夹将加入授权目录并扫描，拖入单个文件会自动选中以便一键整理入库。",
            "Dropped folders are added & scanned; dropped individual files are auto-selected for instant "
            "organization."),
    };
}

// Disabled during a scan, like the scan button, so that folders are not added from the header
// while the present ones are being read.
View addFolderButton(LocalFilesModel *model)
{
    return secondaryButton(text("添加文件夹", "Add Folder"), "folder.badge.plus")
        .onClick([model] { model->chooseFolders(); })
        .disabled(model->manager.scanning);
}

View scanButton(LocalFilesModel *model)
{
    // The flag is a function, not a value read once, so the label and symbol can change when the
    // first folder is added or the last one removed. The click goes to `scanOrConnect`, which
    // counts the folders again.
    const Flag hasFolders = [model] { return model->hasFolders(); };
    return brandButton(either(hasFolders, text("重新扫描", "Rescan"), text("授权桌面", "Connect Desktop")),
        either(hasFolders, u"arrow.clockwise"_s, u"desktopcomputer"_s))
        .onClick([model] { model->scanOrConnect(); })
        .disabled(model->manager.scanning);
}

} // namespace

// The views and their callbacks keep a plain pointer to `model`, so it must live at least as long
// as the returned view.
View localFilesPage(LocalFilesModel *model)
{
    const Flag hasFolders = [model] { return !model->manager.folders.value().isEmpty(); };
    // Both faces are built here and the flag chooses between them, so removing the last folder
    // leads back to the introduction.
    const View face = when(hasFolders, splitWorkspace(model), onboarding(model)).fill().background(Theme::background);
    // The drop area goes around the chosen face, so a folder can be dropped before any has been
    // authorised as well as later.
    return acceptFileDrops(
        face, dropInvitation(), [model](const QStringList &paths) { model->handleDroppedURLs(paths); });
}

View localFilesScreen(Workspace &app)
{
    // Passes the page function itself, not a finished view, because the page can only be built
    // once there is a model for it.
    return withModel(localFilesPage, app);
}

HostedPane hostedDesktopFiles(Workspace &app)
{
    // The pane is given shared ownership, because the page and both buttons hold only plain
    // pointers. A model owned by this function alone would be gone as soon as it returned.
    const auto model = std::make_shared<LocalFilesModel>(app);
    // The header buttons get the same model as the page, so a scan started from either side
    // disables both and fills the list shown below.
    return paneOf(model, localFilesPage(model.get()), {addFolderButton(model.get()), scanButton(model.get())});
}
