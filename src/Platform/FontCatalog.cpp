#include "Platform/FontCatalog.h"

#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

#include <tuple>

std::jthread preloadFontCatalog()
{
    return std::jthread(&FcInit);
}

std::jthread preloadFontList()
{
    return std::jthread([] { std::ignore = QFontDatabase::families(); });
}
