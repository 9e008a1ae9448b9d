#include "Scenes.h"
#include "support/TestProcess.h"

#include <QTemporaryDir>

#include <cstdio>
#include <vector>

// quorvanta-screenshots                        lists the acts
// quorvanta-screenshots FOLDER LANGUAGE ACT    saves FOLDER/<act>-<scene>-<language>-<theme>-<width>.png

namespace {

bool play(const Act &act, const QString &language, const QDir &folder)
{
    const TestProfile profile;
    Stage stage(language, act.signedIn);
    for (const Scene &scene : act.scenes) {
        const QString name = u"%1-%2-%3"_s.arg(act.name, scene.name, language);
        try {
            scene.arrange(stage);
            stage.photograph(folder.filePath(name));
        } catch (const std::exception &failure) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(name), failure.what());
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        for (const Act &act : acts())
            std::puts(act.name);
        return EXIT_SUCCESS;
    }
    // The offscreen platform and the web engine each remark on what they cannot do there.
    qputenv("QT_LOGGING_RULES", "*.warning=false;qt.webenginecontext=false");
    // The offscreen screen is smaller than the windows, and Qt keeps menus within it: one that is
    // larger lets menus and dialogs open where a desktop would show them.
    const QTemporaryDir screens;
    QFile layout(screens.filePath(u"screens.json"_s));
    if (!layout.open(QIODevice::WriteOnly)
        || layout.write(R"({"screens": [{"name": "Stage", "x": 0, "y": 0, "width": 2560, "height": 1600}]})") < 0)
        return EXIT_FAILURE;
    layout.close();
    QByteArray platform = "offscreen:configfile=" + QFile::encodeName(layout.fileName());
    QByteArray option = "-platform";
    std::vector<char *> arguments(argv, argv + argc);
    if (!isOnTestDesktop())
        arguments.insert(arguments.begin() + 1, {option.data(), platform.data()});
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    const TestProcess process(count, arguments.data());
    QApplication::setCursorFlashTime(0);
    QApplication::setApplicationVersion(QStringLiteral(QUORVANTA_VERSION));
    for (const Act &act : acts()) {
        if (qstrcmp(act.name, argv[3]) == 0 && play(act, QString::fromUtf8(argv[2]), QFile::decodeName(argv[1])))
            return EXIT_SUCCESS;
    }
    return EXIT_FAILURE;
}
