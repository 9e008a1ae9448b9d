#include "Platform/FileDialogs.h"

#include "Core/Completion.h"
#include "Core/Phrase.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QPointer>
#include <QSplitter>
#include <QStandardPaths>
#include <QTranslator>
#include <QTreeView>

namespace {

constexpr QSize dialogSize(880, 540);
constexpr int placesWidth = 160, sizeWidth = 90, typeWidth = 180, dateWidth = 160;

QString nameFilter(const QStringList &extensions)
{
    QStringList patterns;
    for (const QString &extension : extensions)
        patterns << u"*."_s + extension.toLower() << u"*."_s + extension.toUpper();
    return text("支持的文件 (%1)", "Supported files (%1)").arg(patterns.join(u' '))();
}

/// Where the desktop offers no dialog of its own, Qt shows one, whose words only Qt's translations have.
void wordDialogsInInterfaceLanguage()
{
    static auto *const translator = new QTranslator(qApp);
    QApplication::removeTranslator(translator);
    if (isChineseInterface() && translator->load(u"qtbase_zh_CN"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

/// Qt's own dialog lists only the home folder beside it. It saves that list for all programs, so it gets it back.
void lendUsualPlaces(QFileDialog &dialog)
{
    using enum QStandardPaths::StandardLocation;
    const QList<QUrl> bookmarks = dialog.sidebarUrls();
    QList<QUrl> places = bookmarks;
    for (const auto location : {DesktopLocation, DocumentsLocation, DownloadLocation, PicturesLocation}) {
        const QUrl place = QUrl::fromLocalFile(QStandardPaths::writableLocation(location));
        if (QFileInfo(place.toLocalFile()).isDir() && !places.contains(place))
            places.append(place);
    }
    dialog.setSidebarUrls(places);
    QObject::connect(&dialog, &QDialog::finished, [&dialog, bookmarks] { dialog.setSidebarUrls(bookmarks); });
}

/// Qt's own dialog opens so cramped that it cuts its places, sizes and dates short.
void makeRoom(QFileDialog &dialog)
{
    enum Column { name, size, type, date };
    dialog.resize(dialogSize);
    dialog.setSizeGripEnabled(false);
    auto *panes = dialog.findChild<QSplitter *>();
    auto *files = dialog.findChild<QTreeView *>(u"treeView"_s);
    if (!panes || !files)
        return;
    panes->setSizes({placesWidth, dialogSize.width() - placesWidth});
    files->header()->setStretchLastSection(false);
    files->header()->setSectionResizeMode(name, QHeaderView::Stretch);
    files->setColumnWidth(size, sizeWidth);
    files->setColumnWidth(type, typeWidth);
    files->setColumnWidth(date, dateWidth);
}

/// Qt has no mode for this, but its own dialog gives whatever its views have selected.
void allowSeveralFolders(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    for (const QString &name : {u"listView"_s, u"treeView"_s}) {
        if (auto *view = dialog.findChild<QAbstractItemView *>(name))
            view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
}

void configure(QFileDialog &dialog, const FileRequest &request, QFileDialog::FileMode mode)
{
    dialog.setFileMode(mode);
    dialog.setAcceptMode(mode == QFileDialog::AnyFile ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::ShowDirsOnly, mode == QFileDialog::Directory);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // Qt starts in the working folder when the one asked for does not exist.
    dialog.setDirectory(QFileInfo(request.startFolder).isDir() ? request.startFolder : QDir::homePath());
    if (mode == QFileDialog::Directory && request.allowsSeveral)
        allowSeveralFolders(dialog);
    lendUsualPlaces(dialog);
    makeRoom(dialog);
    if (!request.confirmLabel.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, request.confirmLabel);
    if (!request.extensions.isEmpty()) {
        dialog.setNameFilter(nameFilter(request.extensions));
        // Only a new file takes the suffix: an existing one is opened by the name that it has.
        if (mode == QFileDialog::AnyFile)
            dialog.setDefaultSuffix(request.extensions.first());
    }
    if (!request.suggestedName.isEmpty())
        dialog.selectFile(request.suggestedName);
}

Task<QStringList> ask(FileRequest request, QFileDialog::FileMode mode)
{
    wordDialogsInInterfaceLanguage();
    const QPointer dialog = new QFileDialog(QApplication::activeWindow(), request.title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    configure(*dialog, request, mode);

    const Completion<QStringList> done;
    QObject::connect(dialog, &QDialog::accepted, [done, dialog] { done.succeed(dialog->selectedFiles()); });
    QObject::connect(dialog, &QObject::destroyed, [done] { done.succeed(); });
    done.onCancel([dialog] { dialog->reject(); });
    dialog->open();
    co_return co_await done;
}

class SystemFileDialogs final : public FileDialogs {
public:
    Task<QStringList> chooseFiles(FileRequest request) override
    {
        return ask(request, request.allowsSeveral ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }

    Task<QStringList> chooseFolders(FileRequest request) override { return ask(request, QFileDialog::Directory); }

    Task<std::optional<QString>> chooseSaveLocation(FileRequest request) override
    {
        const QStringList paths = co_await ask(request, QFileDialog::AnyFile);
        co_return paths.isEmpty() ? std::nullopt : std::optional(paths.first());
    }
};

} // namespace

FileDialogs &fileDialogs()
{
    static SystemFileDialogs dialogs;
    return FileDialogs::replacementOr(dialogs);
}
