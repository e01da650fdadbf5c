#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/device/games_service.h"
#include "engine/ui/label.h"
#include "screens/device/device_overlay.h"
#include "services/social/social_achieve_keys.h"

// The games service's leaderboards. The service knows one player, so each board is that player's
// record and the day it was set.
class LeaderboardScreen : public DeviceOverlay {
 public:
  struct Board {
    const char* id = "";
    engine::Ref<engine::SceneObject> widRecord;
    engine::Ref<engine::Label> lblValue, lblDate;
    // In place of the record when there is none.
    engine::Ref<engine::Label> lblNotice;
    // Absent until the service has answered; the page in it is absent when the service failed.
    std::optional<std::optional<engine::LeaderboardPage>> answer;
  };

  std::array<Board, 2> boards;

 protected:
  void OnCreate() override;
  void Refresh() override;
};

// The games service's achievements: a tab for each ladder, with its ten steps beneath.
class AchievementScreen : public DeviceOverlay {
 public:
  struct Ladder {
    const SocialAchieveKeys::Keys* ids = nullptr;
    const SocialAchieveKeys::Scores* goals = nullptr;
    // The key of the format that says what a step asks for.
    const char* goalText = "";
    engine::Ref<engine::Button> btnTab;
    engine::Ref<engine::Sprite> sprTab;
    engine::Ref<engine::Label> lblDone;
  };

  struct Step {
    engine::Ref<engine::Sprite> sprRow, sprMedal;
    engine::Ref<engine::Label> lblGoal, lblProgress;
    engine::Ref<engine::ProgressBar> barProgress;
    engine::Ref<engine::SceneObject> widDone;
  };

  std::array<Ladder, 3> ladders;
  std::array<Step, SocialAchieveKeys::kLadderSteps> steps;
  engine::Ref<engine::SceneObject> widSteps;
  engine::Ref<engine::SceneObject> widFailed;

 protected:
  void OnCreate() override;
  void Refresh() override;

 private:
  void OnLoaded(const std::optional<std::vector<engine::AchievementProgress>>& answer);
  int ValueReached(const Ladder& ladder) const;
  void ShowSteps(const Ladder& ladder);

  std::vector<engine::AchievementProgress> progress;
  size_t shownLadder = 0;
};

void BuildLeaderboardScreen(engine::SceneObject& root);
void BuildAchievementScreen(engine::SceneObject& root);
