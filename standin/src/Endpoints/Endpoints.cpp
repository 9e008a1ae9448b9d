/*
 * Builds the one router for all endpoints by letting each family add its routes in turn.
 */
#include "Endpoints/Endpoints.h"

namespace standin {

Router allEndpoints(State &state)
{
    Router router(state);
    // A family declared in the header has no routes until it is named here.
    for (const auto addFamily : {addSignIn, addBrowserSignIn, addLiveInterview, addRecordings, addConversations,
             addChat, addJobs, addJobScores, addJobMarket, addMockInterviews, addFlashCards, addQuestionCards,
             addQuestionPacks, addKnowledge, addDocuments, addCareerTools, addCareerMemory, addWorkMemory,
             addStoryCatalog, addStoryStudio, addStoryImports, addStoryEarnings})
        addFamily(router);
    return router;
}

} // namespace standin
