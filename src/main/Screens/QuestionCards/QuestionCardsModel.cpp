/*
 * Connects the tab's model to the workspace and to its host: library changes reload the lists,
 * failed pages reach the error banner, and the host's counters open sheets or reload.
 */
#include "Screens/QuestionCards/QuestionCardsModel.h"

#include "Screens/QuestionCards/QuestionCardsScreen.h"
#include "Screens/Shared/Handoffs.h"
#include "Session/Workspace.h"

QuestionCardsModel::QuestionCardsModel(Workspace &app) : ScreenModel(app)
{
    m_libraryChanges = observe(app.libraryRevision, [this] { list.loadAll(); });
    m_pageFailures = observe(list.questionCardPages.error, [this] {
        // The page's error is also cleared at times; passing on the empty value would wipe a
        // banner set by something else.
        if (!list.questionCardPages.error.value().isEmpty())
            errorMessage = list.questionCardPages.error.value();
    });

    // A request that waits is taken before the first load, which asks with its filter; a later one loads the cards
    // again.
    m_targetChanges = takeRequests(app, app.prepTargetNonce, [this] {
        // While the constructor runs, a request only sets the filter, since `loadAll` follows
        // anyway and a load here would be a second one.
        if (list.applyTargetRecordingFilterIfNeeded() && m_loadsStarted)
            list.loadQuestionCards();
    });
    list.loadAll();
    m_loadsStarted = true;
}

void QuestionCardsModel::follow(const QuestionCardsCommands &commands)
{
    m_commands.push_back(observe(commands.newCard, [this] { actions.openNewCardSheet(); }));
    m_commands.push_back(observe(commands.generateSet, [this] { actions.openGenerateSetSheet(); }));
    m_commands.push_back(observe(commands.refresh, [this] { list.loadAll(); }));
}
