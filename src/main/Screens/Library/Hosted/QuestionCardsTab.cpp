/*
 * Hosts the question cards screen, handing it the library's triggers and passing on its content
 * and header actions.
 */
#include "Screens/Library/Hosted/HostedTab.h"
#include "Screens/QuestionCards/QuestionCardsScreen.h"

HostedTab questionCardsTab(Workspace &app, LibraryHosting &hosting)
{
    HostedPane pane = hostedQuestionCards(
        app, {hosting.prepCreateCardTrigger, hosting.prepGenerateSetTrigger, hosting.prepRefreshTrigger});
    return {.content = std::move(pane.content), .actions = std::move(pane.headerActions)};
}
