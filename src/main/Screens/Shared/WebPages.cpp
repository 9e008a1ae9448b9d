/*
 * Turns a view into a link; the path is copied into the handler, since a QStringView owns no
 * characters, and the address is built on the click.
 */
#include "Screens/Shared/WebPages.h"

#include "Design/Links.h"
#include "Platform/Configuration.h"

using namespace ui;

View linkedTo(QStringView page, View view)
{
    return view.onClick([path = page.toString()] { followLink(configuration().webPage(path)); }).role(Role::Link);
}
