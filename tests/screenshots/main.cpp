#include "Scenes.h"
#include "support/TestProcess.h"

#include <cstdio>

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
    const TestProcess process(argc, argv);
    QApplication::setCursorFlashTime(0);
    QApplication::setApplicationVersion(QStringLiteral(QUORVANTA_VERSION));
    for (const Act &act : acts()) {
        if (qstrcmp(act.name, argv[3]) == 0 && play(act, QString::fromUtf8(argv[2]), QFile::decodeName(argv[1])))
            return EXIT_SUCCESS;
    }
    return EXIT_FAILURE;
}
