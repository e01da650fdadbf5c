/*
 * Translates between birds and the achievement engine. A find is counted under the bird's gid and
 * lev, and the achievements it unlocks become reward birds; status queries go the other way, from
 * a bird to the setting that grants it. That reverse lookup reads a per-run index filled by Init,
 * so before Init no bird has an achievement.
 */
#include "game_services/achieve_helper.h"

#include <map>

#include "engine/base/format.h"
#include "engine/base/per_run.h"
#include "game_data/game_data.h"
#include "storage/achievement/achieve_control.h"
#include "storage/achievement/achieve_definitions.h"

namespace AchieveHelper {
namespace {

using namespace Jorvu::Achievement;

struct Rewards {
  std::map<int, int> rewardIdToSettingId;
};

// Null for a bird that no achievement grants.
const AchieveSetting* GrantedBy(int rewardId) {
  const auto& ids = engine::PerRun<Rewards>().rewardIdToSettingId;
  const auto entry = ids.find(rewardId);
  return entry == ids.end() ? nullptr : AchieveSettings::instance()[entry->second];
}

}  // namespace

std::string AchieveStatus::ToString() const {
  return engine::Format("R:{0} , A:{1} , {2}/{3} ({4})", rewardId, achieveId, current, total,
                        progress);
}

void Init() {
  auto& ids = engine::PerRun<Rewards>().rewardIdToSettingId;
  // Starting empty lets Init run again without stale entries. If two settings name the same
  // reward, the later one wins.
  ids.clear();
  for (const AchieveSetting& setting : AchieveSettings::instance().items) {
    ids[setting.rewardId] = setting.id;
  }
}

std::vector<int> SetFound(int gid, int lev) {
  const auto unlocked = AchieveControl::instance().Incr(
      "found", engine::Format("UNIT{0}", gid), engine::Format("LEV{0}", lev), false, 1, true);
  return GetRewards(unlocked.value());
}

std::vector<int> GetRewards(const std::vector<int>& achieveIds) {
  AchieveControl& control = AchieveControl::instance();
  std::vector<int> rewardIds;
  for (const int id : achieveIds) {
    // An achievement whose reward is 0 or less adds no bird, so the answer can be shorter than the
    // input.
    if (const int rewardId = control.GetReward(id); rewardId > 0) rewardIds.push_back(rewardId);
  }
  control.Flush();
  return rewardIds;
}

void SetRewards(const std::vector<int>& rewardIds) {
  for (const int id : rewardIds) GameData::instance().AddCharacter(id);
}

int GetAchieveItemScore(int birdId) {
  const UnitData bird(birdId);
  // Lev 2 and gid 15 give 1000 + 200 + 15 = 1215. Keys stay distinct only while gid is below 100.
  const AchieveItem* item = AchieveItems::instance().Get(1000 + bird.lev * 100 + bird.gid);
  return item ? AchieveControl::instance().GetByHash(item->hash) : 0;
}

AchieveStatus GetAchieveStatus(int rewardId) {
  if (const AchieveSetting* setting = GrantedBy(rewardId)) {
    return {rewardId,           setting->id,      setting->description,
            setting->current(), setting->total(), setting->progress()};
  }
  const int found = GetAchieveItemScore(rewardId);
  // The count fills both figures, so five finds read as 5/5.
  return {rewardId, 0, "", found, found, 1};
}

float GetAchieveProgress(int rewardId) {
  const AchieveSetting* setting = GrantedBy(rewardId);
  if (!setting) return 0;
  return setting->isUnlocked() ? 1 : setting->progress();
}

}  // namespace AchieveHelper
