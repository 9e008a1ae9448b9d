#pragma once

#include "Service/Account.h"

// What the families of story endpoints agree on.
namespace standin {

constexpr std::string_view reviewPolicy = "standin-review-1";
constexpr int creatorShareBps = 7000;
constexpr int payoutMinimumCents = 2000;

/// A draft as its next revision, with the members that follow from its text.
Record revised(Record story);

/// What readers get of a story: nothing of the author's workflow.
Record publicCopy(const Record &story);

} // namespace standin
