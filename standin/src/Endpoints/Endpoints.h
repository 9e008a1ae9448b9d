/*
 * Declares the function that builds the whole router and the functions it runs to register each
 * family's routes. The handlers themselves stay private to their source files, so names such as
 * list can repeat between families.
 */
#pragma once

#include "Service/Router.h"

namespace standin {

// The state is not const because handlers change it, as an image upload does.
Router allEndpoints(State &state);

// One family of endpoints each, in the file of the same name.
void addSignIn(Router &router);
void addBrowserSignIn(Router &router);
void addLiveInterview(Router &router);
void addRecordings(Router &router);
void addConversations(Router &router);
void addChat(Router &router);
void addJobs(Router &router);
void addJobScores(Router &router);
void addJobMarket(Router &router);
void addMockInterviews(Router &router);
void addFlashCards(Router &router);
void addQuestionCards(Router &router);
void addQuestionPacks(Router &router);
void addKnowledge(Router &router);
void addDocuments(Router &router);
void addCareerTools(Router &router);
void addCareerMemory(Router &router);
void addWorkMemory(Router &router);
void addStoryCatalog(Router &router);
void addStoryStudio(Router &router);
void addStoryImports(Router &router);
void addStoryEarnings(Router &router);

} // namespace standin
