#pragma once

#include <string>

#include "game_data/records/game_mode.h"
#include "game_data/records/user_profile.h"

// The play in progress: what was chosen on the title, how far the round has got, and who plays.
// Only the player's code outlasts the run.
namespace Game {

// The level is 1 for the single modes and the league, 1 to 3, for a match.
void SetMode(GameMode mode, int level);
GameMode mode();
int level();

// Continues used in this round, and whether the last was paid with a video.
int continueCount();
void SetContinueCount(int value);
bool continuedByAd();
void SetContinuedByAd(bool value);

// A wave is in play.
bool isStarted();
void SetStarted(bool value);
bool willDie();
void SetWillDie(bool value);
// Started, and neither dying, paused nor behind an ad.
bool isPlaying();

const UserProfile& profile();
// The player's six-character code; empty until MakeProfile has found or made it.
const std::string& UDID();

// Seats the player first, with the stored code or, on the first start, a new one.
void MakeProfile();
// Makes the code from the identifier's first seven hexadecimal digits, and stores it.
void OnResponseAdvertisingIdentifier(const std::string& udid);
void UpdateProfile(int userIndex);
// A simulated opponent. Its sticker follows from its name, whatever the level.
UserProfile GetRandomProfile(int userIndex, int level);

}  // namespace Game
