#pragma once

namespace standin {

struct Account;
struct State;

/// The job market and other people's stories, which every account sees.
void addPublicCatalogues(State &state);

/// The material of the sample job seeker.
void addSampleData(State &state, Account &account);

} // namespace standin
