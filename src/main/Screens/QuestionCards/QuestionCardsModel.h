#pragma once

#include "Core/Observation.h"
#include "Screens/QuestionCards/CardActions.h"
#include "Screens/QuestionCards/DueCards.h"
#include "Screens/QuestionCards/StudyList.h"
#include "Screens/Shared/ScreenModel.h"

#include <QProperty>

struct QuestionCardsCommands;

/// The Q&A Cards tab of the library: the study list with the detail of the chosen item, the daily study, and what
/// the user does with them. All scheduling is the service's.
class QuestionCardsModel : public ScreenModel {
public:
    explicit QuestionCardsModel(Workspace &app);

    // The page's banners and flags, which its parts share.
    QProperty<bool> loading{false};
    QProperty<bool> busy{false};
    QProperty<Phrase> errorMessage, infoMessage;
    /// Shown inside the editor and the question set sheet.
    QProperty<Phrase> sheetError;

    StudyList list{*this};
    DueCards due{*this};
    CardActions actions{*this};

    /// Acts on each change of the host's counters (not on their first values): a new card, a question set, a reload.
    void follow(const QuestionCardsCommands &commands);

    using ScreenModel::runToTheEnd;

private:
    Subscription m_targetChanges, m_libraryChanges, m_pageFailures;
    std::vector<Subscription> m_commands;
    bool m_loadsStarted = false;
};
