#include "Core/Failure.h"
#include "Design/Icons/Brand.h"
#include "Localisation/DesktopL10n.h"
#include "Platform/Configuration.h"
#include "Platform/Process.h"
#include "Shell/Delegate.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    constexpr int badConfiguration = 2;
    try {
        setConfiguration(Configuration::from(QProcessEnvironment::systemEnvironment()));
    } catch (const Failure &failure) {
        std::fprintf(stderr, "quorvanta: %s\n", failure.what());
        return badConfiguration;
    }

    prepareProcess();
    const QApplication application(argc, argv);
    QApplication::setWindowIcon(applicationIcon());
    DesktopL10n::install();
    const int status = Delegate().run();
    finishProcess();
    return status;
}
