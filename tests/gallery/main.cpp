/*
 * Runs the gallery either as a window to try by hand or as an unattended tour that saves pictures.
 * The tour drives a single window through photograph() once for each pairing of theme and
 * language.
 */
#include "Design/DesktopAppearance.h"
#include "Gallery.h"
#include "support/TestProcess.h"
#include "support/Views.h"

// quorvanta-gallery                         opens the gallery
// quorvanta-gallery --screenshots FOLDER    saves its pages in both themes and languages, at QT_SCALE_FACTOR

namespace {

constexpr QSize windowSize(1180, 860);

// Controls are found by the text they show, so each pair of captions has to match the gallery's
// word for word, and the trailing call picks the one for the present language.
void photograph(WindowDriver &window, const QString &prefix)
{
    const auto open = [&](const QString &control, const QString &name) {
        window.click(control);
        window.screenshot(prefix + name);
    };
    // Comes first because the previous round ended on the icons page.
    window.click(text("控件", "Controls")());
    window.hover(text("取消", "Cancel")());
    window.screenshot(prefix + u"controls"_s);
    open(text("更多", "More")(), u"menu"_s);
    // Closes the menu before the next control is clicked; the sheet and the dialog are closed the
    // same way.
    window.press(Qt::Key_Escape);
    open(text("编辑", "Edit")(), u"sheet"_s);
    window.press(Qt::Key_Escape);
    open(text("删除", "Delete")(), u"dialog"_s);
    window.press(Qt::Key_Escape);
    open(text("文字与图片", "Text & Pictures")(), u"text"_s);
    open(text("列表", "Lists")(), u"lists"_s);
    open(text("Markdown", "Markdown")(), u"markdown"_s);
    open(text("图标", "Icons")(), u"icons"_s);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3 || qstrcmp(argv[1], "--screenshots") != 0) {
        const QApplication application(argc, argv);
        // Declared after the application so that it is destroyed first, as Qt requires of widgets.
        const std::unique_ptr<QWidget> window(ui::host(gallery()));
        window->resize(windowSize);
        window->show();
        return QApplication::exec();
    }

    // Set before the test objects and the window exist, so the folder is in place for whatever
    // reads it.
    qputenv("QUORVANTA_SCREENSHOTS", argv[2]);
    const TestProcess process(argc, argv);
    const TestProfile profile;
    WindowDriver window(gallery(), windowSize);
    for (const QString &theme : {u"light"_s, u"dark"_s}) {
        for (const QString &language : {u"en"_s, u"zh"_s}) {
            // Theme and language are set before the tour, which looks up its captions in the
            // present language. The four rounds save eight pictures each, with names such as
            // "light-en-menu".
            DesktopAppearance::apply(theme);
            interfaceLanguage() = language;
            photograph(window, u"%1-%2-"_s.arg(theme, language));
        }
    }
    return 0;
}
