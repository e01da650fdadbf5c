// GameData: the sound and vibration switches, and the flags and counters that the screens keep.

#include <cstdint>

#include "engine/audio/audio.h"
#include "game_data/game_data.h"
#include "game_data/tables/game_settings.h"
#include "presentation/sound/sound_util.h"
#include "services/vibration/vibration_control.h"
#include "storage/prefs/encrypted_player_prefs.h"
#include "storage/time/time_util.h"

namespace {

namespace Prefs = Jorvu::EncryptedPlayerPrefs;

constexpr char kReviewConfirmed[] = "Y";

// The category's level is read once, before the first switch, and kept in ownVolume. With a level
// of 0.8, off sets 0 and on brings back 0.8; reading it again while off would take 0 as the level
// to restore.
void SwitchCategory(std::string_view category, bool on, std::optional<float>& ownVolume) {
  if (!ownVolume) ownVolume = engine::Audio::CategoryVolume(category);
  engine::Audio::SetCategoryVolume(category, on ? *ownVolume : 0);
}

// The addition is unsigned, so the highest int wraps to the lowest instead of overflowing.
int StoreOneMore(std::string_view key, int count) {
  return Prefs::SetInt(key, static_cast<int>(static_cast<uint32_t>(count) + 1));
}

std::string TutorialKey(std::string_view flag) {
  return std::string(GameData::PF_KEY_TUTORIAL_PREFIX).append("_").append(flag);
}

std::string PromotionKey(std::string_view location) {
  return std::string(GameData::PF_KEY_CROSSPROMOTION_COUNT_PREFIX).append(location);
}

std::string VideoKey(int productId) {
  return GameData::PF_KEY_AD_VIEW_PROD_PREFIX + std::to_string(productId);
}

}  // namespace

void GameData::ToggleSFX() {
  SetData(DataKey::SETTING_USE_SFX, useSFX.Toggle());
  UpdateSound();
}

void GameData::ToggleBGM() {
  SetData(DataKey::SETTING_USE_BGM, useBGM.Toggle());
  UpdateSound();
}

void GameData::ToggleVIBRATE() {
  SetData(DataKey::SETTING_USE_VIBRATE, useVIBRATE.Toggle());
  UpdateVibrate();
}

// Either toggle applies both switches, so both levels are recorded at the first one. Init_Setting
// sets only the SoundUtil switches and leaves the category volumes as they are.
void GameData::UpdateSound() {
  Jorvu::SoundUtil::SetUseSFX(useSFX.Get());
  Jorvu::SoundUtil::SetUseBGM(useBGM.Get());
  SwitchCategory("SFX", useSFX.Get(), sfxVolume);
  SwitchCategory("BGM", useBGM.Get(), bgmVolume);
}

void GameData::UpdateVibrate() { Jorvu::VibrationControl::SetEnabled(useVIBRATE.Get()); }

// Only a stored 1 counts as set.
bool GameData::IsFlagSet(std::string_view key) { return Prefs::GetInt(key) == 1; }
void GameData::SetFlag(std::string_view key) { Prefs::SetInt(key, 1); }

bool GameData::IsSetTutorialFlag(std::string_view flag) const {
  return IsFlagSet(TutorialKey(flag));
}
void GameData::SetTutorialFlag(std::string_view flag) { SetFlag(TutorialKey(flag)); }

// Needs an unconfirmed review, enough counts, and the wait since the last prompt to be over. With
// a prompt at 1000 and a wait of 600, 1599 is too soon and 1600 is not. A wait of 0 or less turns
// the time test off.
bool GameData::CanShowReview(std::string_view /*location*/) const {
  if (IsConfirmedReview()) return false;
  const GameSettings& settings = GameSettings::instance();
  // -1 stands for no recorded prompt, which skips the wait; 64 bits keep the sum below from
  // overflowing an int.
  const int64_t lastPrompt = Prefs::GetInt(PF_KEY_REVIEW_OPEN_TIME, -1);
  const bool tooSoon = lastPrompt >= 0 && settings.reviewIgnoireTime > 0 &&
                       Jorvu::TimeUtil::GetTimeStamp() < lastPrompt + settings.reviewIgnoireTime;
  return !tooSoon && GetReviewWaitCount() >= settings.reviewCount;
}

bool GameData::IsConfirmedReview() const {
  return Prefs::GetString(PF_KEY_REVIEW_CONFIRMED_VERSION) == kReviewConfirmed;
}

void GameData::SetConfirmedReview() {
  Prefs::SetString(PF_KEY_REVIEW_CONFIRMED_VERSION, kReviewConfirmed);
}

// Before the first reset the count starts from the settings, so the first prompt can take a
// different number of steps than later ones, which start from 0.
int GameData::GetReviewWaitCount() const {
  return Prefs::GetInt(PF_KEY_REVIEW_COUNT, GameSettings::instance().reviewInitialCount);
}

void GameData::IncrReviewWaitCount() { StoreOneMore(PF_KEY_REVIEW_COUNT, GetReviewWaitCount()); }

void GameData::ResetReviewWaitCount() {
  Prefs::SetInt(PF_KEY_REVIEW_COUNT, 0);
  Prefs::SetInt(PF_KEY_REVIEW_OPEN_TIME, Jorvu::TimeUtil::GetTimeStamp());
}

// A location never counted reads as -1, so its first increment stores 0 and only the second makes
// the count positive, as CanShowCrossPromotion asks. After a reset to 0 one increment is enough.
int GameData::GetCrossPromotionCount(std::string_view location) const {
  return Prefs::GetInt(PromotionKey(location), -1);
}

int GameData::IncrCrossPromotionCount(std::string_view location) {
  return StoreOneMore(PromotionKey(location), GetCrossPromotionCount(location));
}

void GameData::ResetCrossPromotionCount(std::string_view location) {
  Prefs::SetInt(PromotionKey(location), 0);
}

bool GameData::CanShowCrossPromotion(std::string_view location) const {
  return GameSettings::instance().alwaysShowCrossPromotion || GetCrossPromotionCount(location) > 0;
}

int GameData::GetRewardAdViewCount(int productId) const {
  return Prefs::GetInt(VideoKey(productId));
}

int GameData::IncrRewardAdViewCount(int productId) {
  return StoreOneMore(VideoKey(productId), GetRewardAdViewCount(productId));
}
