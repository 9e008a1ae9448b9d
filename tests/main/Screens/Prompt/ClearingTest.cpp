/*
 * Checks that the clearing, made while an answer is presented with the toolbar hidden, loses
 * height once the feed stops, since the toolbar then needs room.
 */
#include "Screens/Prompt/Clearing.h"

#include "Screens/Prompt/PromptModel.h"
#include "support/Testing.h"

TEST(Clearing, MakesRoomForTheToolbarWhenTheSourceOfTheFirstTextEnds)
{
    Feed feed;
    feed.present("Why?", "Because.");
    PromptModel model(feed);
    model.tools.revealed = false;
    QWidget mainWindow;
    QWidget panel;
    panel.resize(400, 300);
    const Clearing clearing(mainWindow, panel, model);
    const int withoutToolbar = clearing.height();

    feed.stop();
    ASSERT_EVENTUALLY(clearing.height() < withoutToolbar);
}
