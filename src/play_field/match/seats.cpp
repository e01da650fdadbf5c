/*
 * Keeps the standing of each seat in a match and plays the simulated ones. CalcAction clears the
 * last wave's result and, for an opponent, fixes a tap time and whether the tap will miss.
 * CheckAction is then given the play time repeatedly and carries the plan out once, against the
 * birds that the owner's view still shows. Both ways of tapping end in CountFind or CountMiss,
 * which the player's seat also uses, so finds, lives and the done flag change in one place.
 * SetView has to come before view and UpdateStatus, which go through the card.
 */
#include "play_field/match/seats.h"

#include <algorithm>
#include <set>

#include "core/collections/list_extension.h"
#include "core/math/math_util.h"
#include "engine/base/log.h"
#include "game_data/game.h"
#include "game_data/game_data.h"
#include "game_data/records/game_event_type.h"
#include "game_data/tables/game_settings.h"
#include "play_field/birds/bird_item.h"
#include "play_field/match/match_widgets.h"
#include "storage/messaging/event_bus.h"
#include "storage/prefs/encrypted_player_prefs.h"

using namespace Jorvu;

namespace {

constexpr int kOutPenalty = 9999999;
// The chance that an opponent who cannot tap the bird it meant to taps another.
constexpr float kStrayTapProb = 0.6f;

constexpr std::array kTimeKeys{"_G1_TIMES", "_G2_TIMES", "_G3_TIMES"};
constexpr int kStoredTimes = 10;

template <class Predicate>
BirdItem* FirstLiveBird(const IModeView& view, Predicate matches) {
  for (BirdItem* cell : view.activeUnits()) {
    if (matches(cell->data())) return cell;
  }
  return nullptr;
}

// The target itself counts among its relatives. Three birds of its species with levels 1, 1 and 3
// give relatives 3 and relativeLevels 2.
FieldMeasures Measure(const IModeView& view, const UnitData& target) {
  FieldMeasures field;
  std::set<int> levels;
  for (const BirdItem* cell : view.activeUnits()) {
    ++field.birds;
    if (cell->data().gid != target.gid) continue;
    ++field.relatives;
    levels.insert(cell->data().lev);
  }
  field.relativeLevels = static_cast<int>(levels.size());
  return field;
}

}  // namespace

VUser::VUser(IGame& owner, UserProfile profile)
    : owner(owner), who(std::move(profile)), lives(GameSettings::instance().lifeMax) {}

engine::SceneObject& VUser::view() const { return profileView->object(); }
void VUser::SetView(WidgetProfile& card) { profileView = card; }

// A live seat with no points, no finds and 3 lives gets 10013, while one that is out with 50
// points and 4 finds gets -9994995. Finds outweigh lives only while lives stay below ten.
int VUser::rankScore() const {
  return isLive() ? points.Get() * 10000 + finds * 10 + lives + 10010
                  : points.Get() * 100 + finds + lives - kOutPenalty;
}

int VUser::state() const {
  return points.Get() * 1000 + finds * 10 + lives - (isLive() ? 0 : kOutPenalty);
}

void VUser::UpdateStatus(int topScore) {
  // Without the second condition all seats would wear the crown while nobody has scored.
  profileView->SetScore(points.Get(), points.Get() == topScore && topScore > 0);
  profileView->SetLife(lives);
  if (!isLive()) profileView->SetDead();
  profileView->UpdateStatus(finds, lives);
}

void VUser::CountFind() {
  done = found = true;
  ++finds;
}

void VUser::CountMiss() {
  done = true;
  found = false;
  --lives;
}

// The done flag makes repeated calls harmless. It is set before a bird is looked for, so a plan
// that finds nothing to tap is used up without a find or a lost life.
void VUser::CheckAction(float time) {
  if (!isLive() || done || time < plannedTime) return;
  done = true;
  const UnitData target = owner.model().qUnit();
  // A planned miss looks for a relative with another id, and a planned hit for the target's own
  // id. Comparing the id test with plansMiss covers both.
  BirdItem* meant = FirstLiveBird(owner.view(), [&](const UnitData& bird) {
    return bird.gid == target.gid && (bird.id != target.id) == plansMiss;
  });
  if (meant) return plansMiss ? TapWrongBird(*meant) : TapTarget(*meant, time);

  // Reached when the intended bird is no longer live, or when a miss was planned and no relative
  // is on the field.
  if (!MathUtil::RandomBool(kStrayTapProb)) return;
  BirdItem* stray =
      FirstLiveBird(owner.view(), [&](const UnitData& bird) { return bird.id != target.id; });
  if (stray) TapWrongBird(*stray);
}

void VUser::TapTarget(BirdItem& cell, float time) {
  CountFind();
  EventBus::Dispatch(GameEventType::E_ClickCorrectOppo);
  cell.ShowMark(who);
  // The tap's play time goes into the score, so a slower opponent earns less for the same field.
  const int worth = owner.model().CalcScore(owner.view(), time);
  owner.ShowScore(cell.object(), worth);
  IncrScore(worth);
}

void VUser::TapWrongBird(BirdItem& cell) {
  EventBus::Dispatch(GameEventType::E_ClickWrongOppo);
  cell.ShowMark(who);
  CountMiss();
}

UserMe::UserMe(IGame& owner, int userIndex)
    : VUser(owner, {userIndex, true, Game::UDID(), GameData::instance().GetSelectedSticker()}) {}

UserAI::UserAI(IGame& owner, int userIndex, AISetting setting)
    : VUser(owner, Game::GetRandomProfile(userIndex, 1)), setting(std::move(setting)) {}

void UserAI::CalcAction() {
  ClearAction();
  if (!isLive()) return SitOut();
  const FieldMeasures field = Measure(owner.view(), owner.model().qUnit());
  // The time has to be set first, because the chance of a correct tap is looked up for actTime.
  SetActTime(setting.DrawClickTime(field, owner.model().duration()));
  SetActFail(MathUtil::RandomBool(1 - setting.CorrectProbAt(actTime(), field)));
}

UserAI_QZ::UserAI_QZ(IGame& owner, int userIndex)
    : VUser(owner, Game::GetRandomProfile(userIndex, 1)) {
  for (size_t i = 0; i < times.size(); ++i) {
    times[i] = EncryptedPlayerPrefs::GetFloatArray(kTimeKeys[i]);
  }
}

// Recording and planning both pick their list here. Wave 5 uses the first list, wave 6 the second
// and wave 11 the third.
std::vector<float>& UserAI_QZ::currentTimes() {
  const int wave = GameData::instance().GetWave();
  return times[wave <= 5 ? 0 : wave <= 10 ? 1 : 2];
}

void UserAI_QZ::Flush() {
  for (size_t i = 0; i < times.size(); ++i) {
    // New times are appended, so the oldest stand in front. With 13 recorded, dropped is 3 and the
    // ten from index 3 on are stored.
    const int dropped = static_cast<int>(times[i].size()) - kStoredTimes;
    EncryptedPlayerPrefs::SetFloatArray(kTimeKeys[i],
                                        ListExtension::Splice(times[i], dropped, kStoredTimes));
  }
}

float UserAI_QZ::DrawActTime() {
  constexpr float kQuickest = 0.12f;
  constexpr float kOrdinaryTapProb = 0.12f;
  const std::vector<float>& recorded = currentTimes();
  // One time has no spread to draw from, so a plain range stands in until there are two.
  if (recorded.size() < 2) return MathUtil::RandomRangeFloat(1.5f, 4.5f);
  const auto draw = [&] {
    // Feeding a uniform random number to the inverse normal distribution gives a normally
    // distributed time around the recorded mean.
    return MathUtil::NormsInv(MathUtil::Random(), MathUtil::Mean(recorded),
                              MathUtil::StdDev(recorded));
  };
  // Mostly it plays like the player on a good day.
  const float time =
      MathUtil::Random() < kOrdinaryTapProb ? draw() : std::min({draw(), draw(), draw()});
  // The normal curve has no lower bound, so a draw may be tiny or even negative. Such a draw is
  // replaced by a new one, not clamped, which avoids a cluster of taps at exactly kQuickest.
  return time < kQuickest ? MathUtil::RandomRangeFloat(kQuickest, 4) : time;
}

void UserAI_QZ::CalcAction() {
  ClearAction();
  SetActTime(DrawActTime());

  const std::vector<UnitData>& others = owner.model().aUnits();
  const auto lookAlikes = std::count_if(others.begin(), others.end(), [&](const UnitData& bird) {
    return bird.gid == owner.model().qUnit().gid;
  });
  float missProb = 0.3f;
  if (lookAlikes > 1) {
    const bool isHasty = actTime() <= 0.35f;
    // The chance climbs from 10% just above 0.15 to 30% at 0.35, so 0.25 gives 20%. At 0.15 or
    // below the initial 0.3 stands.
    if (isHasty && actTime() > 0.15f) missProb = ((actTime() - 0.15f) / 0.2f * 20 + 10) / 100;
    SetActFail(isHasty && MathUtil::RandomBool(missProb));
  }
  engine::Log::Info(engine::Format("  >> {0}: actTime={1:0.00} , actFail={2} / fProb={3:0.00}",
                                   profile().nickname, actTime(), actFail(), missProb));
}
