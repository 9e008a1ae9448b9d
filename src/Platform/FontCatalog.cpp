#include "Platform/FontCatalog.h"

#include <fontconfig/fontconfig.h>

std::jthread preloadFontCatalog()
{
    return std::jthread(&FcInit);
}
