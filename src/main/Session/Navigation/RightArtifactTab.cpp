#include "Session/Navigation/RightArtifactTab.h"

#include "Core/Phrase.h"
#include "Core/TextRules.h"

RightArtifactTab RightArtifactTab::newTab()
{
    return {newUUID(), text("新标签页", "New Tab"), u"plus"_s, RightArtifactKind::newTab()};
}
