#pragma once

#include <array>
#include <vector>

#include "game_data/records/user_profile.h"
#include "play_field/match/ai_settings.h"
#include "play_field/round/game_interfaces.h"
#include "storage/prefs/safe_values.h"

class WidgetProfile;

// One of the four seats of a league match.
class IUser {
 public:
  virtual ~IUser() = default;

  // Still in the match.
  virtual bool isLive() const = 0;
  // Has acted in this wave, and has found its target.
  virtual bool isDone() const = 0;
  virtual bool founded() const = 0;
  // The plan for this wave: the play time of the tap, and whether it will miss.
  virtual float actTime() const = 0;
  virtual bool actFail() const = 0;
  virtual const UserProfile& profile() const = 0;
  // The seat's card.
  virtual engine::SceneObject& view() const = 0;
  virtual int life() const = 0;
  virtual int findCount() const = 0;
  virtual const Jorvu::SafeInt& score() const = 0;
  // Higher is better: seats in play before those that are out, then score, finds and lives.
  virtual int rankScore() const = 0;
  // Differs whenever the card would.
  virtual int state() const = 0;

  virtual void SetView(WidgetProfile& profileView) = 0;
  // The seat wears the crown when its score is the top one.
  virtual void UpdateStatus(int topScore) = 0;
  virtual void IncrScore(int amount) = 0;
  // The wave ran out before the seat acted.
  virtual void OnTimeover() = 0;
  // Readies the seat for a wave that has just been generated.
  virtual void CalcAction() = 0;
  // Taps a bird, once a wave, when the planned time has come.
  virtual void CheckAction(float time) = 0;
};

// What all seats share: their standing, their card, and how a planned tap is carried out. The match
// panel owns its seats, and nothing of them is stored.
class VUser : public IUser {
 public:
  bool isLive() const override { return lives > 0; }
  bool isDone() const override { return done; }
  bool founded() const override { return found; }
  float actTime() const override { return plannedTime; }
  bool actFail() const override { return plansMiss; }
  const UserProfile& profile() const override { return who; }
  engine::SceneObject& view() const override;
  int life() const override { return lives; }
  int findCount() const override { return finds; }
  const Jorvu::SafeInt& score() const override { return points; }
  int rankScore() const override;
  int state() const override;

  void SetView(WidgetProfile& card) override;
  void UpdateStatus(int topScore) override;
  void IncrScore(int amount) override { points.Incr(amount); }
  void OnTimeover() override { --lives; }
  void CalcAction() override {}
  void CheckAction(float time) override;

  void SetActTime(float time) { plannedTime = time; }
  void SetActFail(bool misses) { plansMiss = misses; }

 protected:
  VUser(IGame& owner, UserProfile profile);

  void ClearAction() { done = found = false; }
  void SitOut() { done = true; }
  void CountFind();
  void CountMiss();

  IGame& owner;

 private:
  void TapTarget(BirdItem& cell, float time);
  void TapWrongBird(BirdItem& cell);

  UserProfile who;
  engine::Ref<WidgetProfile> profileView;
  int lives;
  int finds = 0;
  Jorvu::SafeInt points;
  bool done = false, found = false, plansMiss = false;
  float plannedTime = 0;
};

// The player's seat. The match panel tells it of the player's taps.
class UserMe : public VUser {
 public:
  UserMe(IGame& owner, int userIndex);

  void CalcAction() override { ClearAction(); }
  void OnCorrect() { CountFind(); }
  void OnWrong() { CountMiss(); }
};

// A simulated opponent, which plans each wave from its skill and from how hard the field is.
class UserAI : public VUser {
 public:
  UserAI(IGame& owner, int userIndex, AISetting setting);

  void CalcAction() override;

 private:
  AISetting setting;
};

// An opponent that imitates the player's own recorded tap times. No match seats one at present.
class UserAI_QZ : public VUser {
 public:
  UserAI_QZ(IGame& owner, int userIndex);

  void CalcAction() override;
  void AddUserClickTime(float time) { currentTimes().push_back(time); }
  // Stores the latest ten times of each list.
  void Flush();

 private:
  std::vector<float>& currentTimes();
  float DrawActTime();

  // For waves 1 to 5, 6 to 10, and the rest.
  std::array<std::vector<float>, 3> times;
};
