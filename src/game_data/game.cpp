/*
 * Keeps the state of the current play in one record and builds the profiles of the player and of
 * simulated opponents. MakeProfile either finds a stored code or requests an identifier, whose
 * answer OnResponseAdvertisingIdentifier turns into a code. Both ways end in UpdateProfile.
 */
#include "game_data/game.h"

#include <cctype>

#include "core/collections/list_extension.h"
#include "core/text/base27.h"
#include "engine/base/per_run.h"
#include "engine/base/random.h"
#include "engine/prefs/preferences.h"
#include "game_data/g.h"
#include "game_data/game_data.h"
#include "game_data/tables/constants.h"
#include "storage/device/device_util.h"

namespace Game {
namespace {

constexpr size_t kCodeLength = 6;
// The most hexadecimal digits whose every value fits a code.
constexpr size_t kHexDigitsInCode = 7;
// An opponent draws among the stickers and this many blanks.
constexpr int kStickerBlanks = 3;

struct Play {
  GameMode mode = GameMode::Default;
  int level = 0;
  int continueCount = 0;
  bool continuedByAd = false;
  bool isStarted = false;
  bool willDie = false;
  UserProfile profile;
  std::string udid;
  Jorvu::Base27 base27{Constants::BASE27_CHARS};
};

Play& play() { return engine::PerRun<Play>(); }

}  // namespace

void SetMode(GameMode mode, int level) {
  // The continues and the started and dying flags keep their values; their own setters change
  // them.
  play().mode = mode;
  play().level = level;
}

GameMode mode() { return play().mode; }
int level() { return play().level; }

int continueCount() { return play().continueCount; }
void SetContinueCount(int value) { play().continueCount = value; }
bool continuedByAd() { return play().continuedByAd; }
void SetContinuedByAd(bool value) { play().continuedByAd = value; }

bool isStarted() { return play().isStarted; }
void SetStarted(bool value) { play().isStarted = value; }
bool willDie() { return play().willDie; }
void SetWillDie(bool value) { play().willDie = value; }
bool isPlaying() { return isStarted() && !willDie() && !G::isPaused() && !G::isOpenedAds(); }

const UserProfile& profile() { return play().profile; }
const std::string& UDID() { return play().udid; }

void MakeProfile() {
  if (!engine::Preferences::HasKey(GameData::PF_KEY_UDID)) {
    // Until the answer arrives, the profile and the code stay as they were.
    Jorvu::DeviceUtil::RequestAdvertisingIdentifier(&OnResponseAdvertisingIdentifier);
    return;
  }
  play().udid = engine::Preferences::GetString(GameData::PF_KEY_UDID);
  UpdateProfile(1);
}

void OnResponseAdvertisingIdentifier(const std::string& udid) {
  // Chance supplies the digits that the identifier lacks.
  std::string digits = udid + engine::Format("{0:X16}", engine::Random::FreshSeed());
  // Drops separators such as hyphens. The identifier's digits come first, so the sixteen random
  // ones count only where it has fewer than seven, and even an empty identifier leaves enough for
  // the conversion.
  std::erase_if(digits, [](unsigned char c) { return !std::isxdigit(c); });
  std::string code =
      play().base27.Encode(std::stoi(digits.substr(0, kHexDigitsInCode), nullptr, 16));
  // Seven digits reach at most 268,435,455, which fits an int and lies below 27^6 = 387,420,489.
  // The code therefore has at most six characters and this unsigned subtraction cannot wrap;
  // shorter codes are padded in front with the zero digit.
  code.insert(0, kCodeLength - code.size(), Constants::BASE27_CHARS.front());

  play().udid = code;
  engine::Preferences::SetString(GameData::PF_KEY_UDID, code);
  UpdateProfile(1);
}

void UpdateProfile(int userIndex) {
  // Reads the code and the selected sticker afresh, so the code must be set before this call, and
  // a later change of sticker needs another one.
  play().profile = {userIndex, true, UDID(), GameData::instance().GetSelectedSticker()};
}

UserProfile GetRandomProfile(int userIndex, int /*level*/) {
  std::string name;
  while (name.size() < kCodeLength) name += Jorvu::ListExtension::Choice(Constants::BASE27_CHARS);
  // The first three characters pick the sticker. The last kStickerBlanks remainders lie past the
  // table and give -1, no sticker: with 10 stickers, the remainders 10 to 12 of 13 would.
  const auto pick =
      play().base27.Decode(name.substr(0, 3)) % (Constants::STICKER_COUNT + kStickerBlanks);
  const int sticker = pick < Constants::STICKER_COUNT ? Constants::STICKERS.at(pick).id : -1;
  return {userIndex, false, name, sticker};
}

}  // namespace Game
