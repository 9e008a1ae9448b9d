#include "Screens/Shared/WebPages.h"

#include "Platform/Configuration.h"
#include "Platform/Launcher.h"

using namespace ui;

View linkedTo(QStringView page, View view)
{
    return view.onClick([path = page.toString()] { launcher().openLink(configuration().webPage(path)); })
        .role(Role::Link);
}
