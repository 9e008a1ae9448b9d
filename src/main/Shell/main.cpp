#include "Core/Failure.h"
#include "Core/TaskSlot.h"
#include "Design/Font.h"
#include "Design/Icons/CachedPicture.h"
#include "Localisation/DesktopL10n.h"
#include "Platform/Configuration.h"
#include "Platform/FontCatalog.h"
#include "Platform/Process.h"
#include "Platform/QuitSignals.h"
#include "Platform/SingleInstance.h"
#include "Platform/Sweep.h"
#include "Platform/SystemPreferences.h"
#include "Session/Account/DesktopSessionStore.h"
#include "Shell/Delegate.h"

#include <QApplication>
#include <QScopeGuard>

#include <cstdio>

int main(int argc, char *argv[])
try {
    setConfiguration(Configuration::from(QProcessEnvironment::systemEnvironment()));
    prepareProcess();
    const std::jthread texts = DesktopL10n::readAhead();
    DesktopSessionStore::readAhead();
    std::jthread fonts = preloadFontCatalog(ui::fontForecast());
    const QApplication application(argc, argv);
    // Ended before the application, whose font database takes fontconfig's configuration with it, even when this
    // process only hands over to another.
    const auto endFonts = qScopeGuard([&fonts] { fonts = {}; });
    SingleInstance instance;
    if (!instance.claim())
        return EXIT_SUCCESS;
    startDrawingThreads();
    const std::jthread fontList = preloadFontList(&ui::prepareFallbackFamilies);
    const std::jthread bus = connectSessionBusAhead();

    QApplication::setApplicationVersion(QStringLiteral(QUORVANTA_VERSION));
    QApplication::setDesktopFileName(u"quorvanta"_s);
    QApplication::setQuitOnLastWindowClosed(false);
    // The window draws its own menu bar. Without this, the first menu bar would ask the session bus, and wait for the
    // answer, whether the desktop shows applications' menus in a bar of its own.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    quitOnSignals();
    DesktopL10n::install();
    spawn(sweepTemporaryFolder());

    const int status = Delegate().run(instance);
    finishProcess();
    return status;
} catch (const Failure &failure) {
    constexpr int cannotStart = 2;
    std::fprintf(stderr, "quorvanta: %s\n", failure.what());
    return cannotStart;
}
