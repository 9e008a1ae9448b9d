#pragma once

#include "Screens/Prompt/PromptSettings.h"
#include "Screens/Prompt/Reader.h"
#include "Screens/Prompt/ToolbarState.h"
#include "Services/Prompt/Feed.h"

/// The teleprompter's state: its text, how that is shown, and its toolbar.
class PromptModel {
public:
    explicit PromptModel(Feed &feed);

    Feed &feed;
    PromptSettings display;
    ToolbarState tools;
    Reader reader;

    QProperty<int> panelWidth{0};
    /// False where the desktop cannot show what lies behind the panel.
    QProperty<bool> isTranslucent{true};

    /// The toolbar shows. While there is no source, news in the status line keeps it in sight.
    bool expanded() const;
    Reading reading() const;
    /// White for dark ink, and black for light.
    QColor paper() const;
    QColor backdrop() const;
    /// The main window has to blank what lies under the text: until the user chooses an opacity, and not while they do.
    bool needsClearing() const { return !display.hasChosenShade() && !tools.palette; }

    /// Lets the toolbar make way for the text, if there is any.
    void settleToolbar();
    void pasteCode();
    void openWebInterview();

private:
    Subscription m_sources;
};
