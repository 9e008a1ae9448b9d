#pragma once

#include "Service/Collection.h"

#include <map>
#include <optional>

namespace standin {

struct StoredFile {
    std::string contentType, bytes;
};

/// Everything that the service keeps for one person.
struct Account {
    std::string id() const { return textOf(user, "id"); }

    Record user;
    Collection jobs, capabilities, offers, resumes;
    Collection knowledge, knowledgeLinks, documents, recordings;
    Collection conversations, messages, resumeAttachments, interviews;
    Collection flashCards, questionCards, packs, packQuestions, answers;
    Collection memoryKeys, connectors;
    Collection stories, storyFeedback, storyReports, blockedAuthors, storyKeys, storySales, payouts;
    std::optional<Record> goal, rubric;
    Record careerMemory{{"markdown", ""}, {"version", 0}};
    Record payoutAccount{{"connected", false}, {"ready", false}};
    std::map<std::string, StoredFile> files; ///< by the id of the document or recording
};

} // namespace standin
