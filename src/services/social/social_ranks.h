#pragma once

#include <string>

#include "services/social/social_control.h"

// Fetches leaderboard pages one at a time, and keeps the first answer for each leaderboard, even a
// failure, for the rest of the run.
namespace Jorvu::SocialRanks {

using OnFetched = SocialControl::Answer<SocialControl::UserRanks>;

// A request for a leaderboard that is already waiting its turn is dropped without an answer.
void Fetch(const std::string& id, int from, int count, OnFetched onFetched);

}  // namespace Jorvu::SocialRanks
