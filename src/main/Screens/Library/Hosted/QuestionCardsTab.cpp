#include "Screens/Library/Hosted/HostedTab.h"
#include "Screens/QuestionCards/QuestionCardsScreen.h"

HostedPane questionCardsTab(Workspace &app, LibraryHosting &hosting)
{
    return hostedQuestionCards(
        app, {hosting.prepCreateCardTrigger, hosting.prepGenerateSetTrigger, hosting.prepRefreshTrigger});
}
