// GameData: packing the save into a snapshot, and taking one over.

#include <initializer_list>

#include "core/collections/list_extension.h"
#include "engine/base/format.h"
#include "engine/prefs/preferences.h"
#include "game_data/game_data.h"
#include "game_data/tables/constants.h"
#include "presentation/navigation/navigation_controller.h"
#include "services/ads/ad_control.h"
#include "services/rating/rate_control.h"
#include "services/snapshot/data_snapshot.h"
#include "services/social/social_control.h"
#include "services/time/ntp_service.h"
#include "storage/achievement/achieve_control.h"
#include "storage/achievement/achieve_store.h"
#include "storage/device/device_util.h"
#include "storage/language/language_settings.h"
#include "storage/prefs/encrypted_player_prefs.h"
#include "storage/time/time_util.h"

namespace {

using namespace Jorvu;
using Keys = std::initializer_list<std::string_view>;

constexpr std::string_view kLanguage = LanguageSettings::PF_KEY_LANGUAGE;
constexpr std::string_view kConsent = AdServiceImpl::PF_KEY_GDPR_CONSENT;
constexpr std::string_view kAchievements = Achievement::AchieveStore::ACHIEVE_STORE;
constexpr std::string_view kTimeServers = NTPService::NTP_SERVER_SCORE;
constexpr std::string_view kVisit = "_VISIT";

void AddInts(DataSnapshot& snapshot, Keys keys) {
  for (const std::string_view key : keys) snapshot.SetInt(key, true);
}

// For counters whose keys end in an id or a location. The digests' own keys are passed over, since
// they have no digest themselves.
void AddIntsWithPrefix(DataSnapshot& snapshot, std::string_view prefix) {
  for (const std::string& key : engine::Preferences::Keys()) {
    if (key.starts_with(prefix)) snapshot.SetInt(key, true);
  }
}

void AddServices(DataSnapshot& snapshot) {
  snapshot.SetString(kLanguage, true);
  snapshot.SetInt(kConsent, true);
  snapshot.SetString(kAchievements, true);
  AddInts(snapshot,
          {RateControl::FIRST_LAUNCH_TIME, RateControl::LAST_ASKED_TIME, RateControl::ASKED,
           RateControl::RATED, RateControl::LAST_VERSION, RateControl::CHECK_COUNT});
  snapshot.SetString(kTimeServers, true);
  AddInts(snapshot, {SocialControl::SOCIAL_ACCESSED, SocialControl::SOCIAL_LOGGED_IN,
                     SocialControl::SOCIAL_FIRST_LOGIN});
  snapshot.SetString(kVisit, true);
}

}  // namespace

DataSnapshot GameData::SerializeData() const {
  DataSnapshot snapshot;
  snapshot.revision = EncryptedPlayerPrefs::GetInt(DataSnapshot::PF_KEY_REVISION);
  snapshot.timestamp = TimeUtil::GetTimeStamp();

  for (const auto key :
       Keys{DeviceUtil::PF_KEY_UNIQUE_ID, DeviceUtil::PF_KEY_ADVERTISING_ID, PF_KEY_UDID}) {
    snapshot.SetString(key, false);
  }
  AddServices(snapshot);
  for (const auto key : Keys{PF_KEY_USE_SFX, PF_KEY_USE_BGM, PF_KEY_USE_VIBRATE}) {
    snapshot.SetBool(key, true);
  }
  AddInts(snapshot, {PF_KEY_FIRST_CLEAR, PF_KEY_SECOND_START, PF_KEY_TUTORIAL_SHOW});
  AddIntsWithPrefix(snapshot, PF_KEY_AD_VIEW_PROD_PREFIX);
  AddIntsWithPrefix(snapshot, PF_KEY_CROSSPROMOTION_COUNT_PREFIX);
  AddInts(snapshot, {PF_KEY_REVIEW_COUNT, PF_KEY_REVIEW_OPEN_TIME});
  snapshot.SetString(PF_KEY_REVIEW_CONFIRMED_VERSION, true);
  AddInts(snapshot, {PF_KEY_COIN, PF_KEY_COIN_QUEUE, PF_KEY_ITEM_1, PF_KEY_ITEM_2, PF_KEY_ITEM_3,
                     PF_KEY_SCORE_BEST});
  snapshot.SetIntArray(PF_KEY_CHARACTERS);
  snapshot.SetInt(PF_KEY_SELECTED_CHARACTER, true);
  snapshot.SetIntArray(PF_KEY_NEW_CHARACTERS);
  snapshot.SetIntArray(PF_KEY_STICKERS);
  AddInts(snapshot, {PF_KEY_SELECTED_STICKER, PF_KEY_MULTI_PLAY_COUNT, PF_KEY_MULTI_SCORE,
                     PF_KEY_MULTI_RANK_LAST, PF_KEY_MULTI_RESULT_COUNT});
  for (const StickerProductData& sticker : Constants::STICKERS) {
    snapshot.SetInt(engine::Format(PF_KEY_AD_VIEW_STICKER, sticker.id), true);
  }
  return snapshot;
}

void GameData::DeserializeData(const DataSnapshot& snapshot) {
  using Type = DataSnapshot::ValueType;
  const std::vector<std::string> changed =
      snapshot.CheckChangedValues({{std::string(kLanguage), Type::String},
                                   {std::string(kConsent), Type::Int},
                                   {std::string(kAchievements), Type::String},
                                   {std::string(kTimeServers), Type::String}});

  // Every digest of this save is made from this install's identifier. With another's, the next
  // start would take the whole save for a forgery.
  DataSnapshot portable = snapshot;
  portable.Remove(DeviceUtil::PF_KEY_UNIQUE_ID);
  portable.Apply();
  // At once, so that no failure further down can leave the new coins with the old integrity value.
  InitData();
  UpdateSecret();

  if (ListExtension::Has(changed, kLanguage)) {
    // Only a code that differs from the stored one is applied.
    EncryptedPlayerPrefs::SetString(kLanguage, "");
    LanguageSettings::SetLanguageCode(snapshot.GetString(kLanguage));
  }
  if (ListExtension::Has(changed, kConsent)) {
    AdControl::instance().SetGDPRConsent(snapshot.GetInt(kConsent) == 1);
  }
  // Loading the counters alone would announce, and pay for, every restored bird again.
  if (ListExtension::Has(changed, kAchievements)) Achievement::AchieveControl::instance().Init();
  if (ListExtension::Has(changed, kTimeServers)) NTPService::instance().Init();

  if (auto* navigator = UINavigationController::instance()) navigator->ChangeSceneToTitle(false);
}
