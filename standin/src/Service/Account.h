#pragma once

#include "Service/Collection.h"

#include <map>
#include <optional>
#include <string_view>
#include <utility>

namespace standin {

struct StoredFile {
    std::string contentType, bytes;
    /// The name of the bytes in a store of the state; empty until they are kept there.
    std::string keptAs = {};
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

/// Every list of an account, under the name by which the store keeps it. A list that is missing here is forgotten
/// when the service ends.
inline constexpr std::pair<std::string_view, Collection Account::*> accountLists[]{
    {"jobs", &Account::jobs},
    {"capabilities", &Account::capabilities},
    {"offers", &Account::offers},
    {"resumes", &Account::resumes},
    {"knowledge", &Account::knowledge},
    {"knowledge_links", &Account::knowledgeLinks},
    {"documents", &Account::documents},
    {"recordings", &Account::recordings},
    {"conversations", &Account::conversations},
    {"messages", &Account::messages},
    {"resume_attachments", &Account::resumeAttachments},
    {"interviews", &Account::interviews},
    {"flash_cards", &Account::flashCards},
    {"question_cards", &Account::questionCards},
    {"packs", &Account::packs},
    {"pack_questions", &Account::packQuestions},
    {"answers", &Account::answers},
    {"memory_keys", &Account::memoryKeys},
    {"connectors", &Account::connectors},
    {"stories", &Account::stories},
    {"story_feedback", &Account::storyFeedback},
    {"story_reports", &Account::storyReports},
    {"blocked_authors", &Account::blockedAuthors},
    {"story_keys", &Account::storyKeys},
    {"story_sales", &Account::storySales},
    {"payouts", &Account::payouts},
};

} // namespace standin
