#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/tween/tween.h"
#include "game_data/tables/constants.h"
#include "play_field/match/match_widgets.h"
#include "play_field/match/seats.h"
#include "play_field/round/v_panel_game.h"

// The game panel of a league match: the player and three simulated opponents race for the first
// correct tap in each of 15 waves. A match cannot be paused, so leaving it or coming back from a
// pause ends it as a disconnect. Whichever way it ends, it is recorded exactly once.
//
// The player's lives are counted twice. Those of GameData decide when the player is out, and the
// life item raises them; those of the seat are what the card and the ranking show.
class PanelGameMulti : public VPanelGame {
 public:
  // In the order of AnalyticHelper::MultiEndTypes.
  enum class GameOverType { gameEnd, allDead, userDead, disconnect };

  static constexpr float kLeagueIconScale = 2.6f;

  // In entry order.
  const std::vector<VUser*>& opponents() const { return userOthers; }

  void OnFindWrongBird(BirdItem& cell) override;

  engine::Ref<engine::Label> TEST_lblTime;
  engine::Ref<engine::Sprite> sprLeagueIcon;
  std::array<std::string, 3> leagueIconNames{"race_trophy_bronze", "race_trophy_silver",
                                             "race_trophy_gold"};
  // By wave.
  std::vector<engine::Ref<WidgetRoundMark>> rounds;
  // What a find would score right now.
  engine::Ref<engine::Label> lblBirdScore;
  engine::Ref<WidgetRoundReady> widRound;
  // By seat. A card hangs from its top edge.
  std::vector<engine::Ref<WidgetProfile>> profiles;

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnFrame() override;
  void OnGameEvent(GameEventType event) override;
  void InitGame() override;
  void CreateWave() override;
  void OnDrawWave() override;
  void PerformCorrectAction() override;
  void PerformWrongAction() override;
  void PerformTimeOverAction() override;
  void NextWave() override;
  void OpenResult() override { OpenResult(GameOverType::gameEnd); }
  void IncrFindBirdScore(const engine::SceneObject& target) override;

 private:
  void ChooseRule();
  std::vector<AISetting> DrawOpponentSkills() const;
  void TakeSeats(int entryPosition);
  void WaitForOpponents(int entryPosition);
  void OnComplete_Matching() { InitGame(); }
  void OnLeaveScene() { EndMatch(GameOverType::disconnect); }
  void OnClick_Exit() { OpenResult(GameOverType::disconnect); }

  void HastenMisses();
  void CheckAI();
  bool areOpponentsOut() const;
  WidgetRoundMark& currentRound() const;
  std::vector<int> CollectStates() const;
  // Best first; equals stay in entry order.
  std::vector<VUser*> Standings() const;
  void UpdateUsers();
  void ReorderUsers();
  // False when the match had ended already.
  bool EndMatch(GameOverType type);
  void OpenResult(GameOverType type);

  MatchRule rule;
  // Its opponents are drawn from all profiles, and it counts for less.
  bool isRandomMatch = false;
  bool hasEnded = false;
  // In entry order.
  std::vector<std::unique_ptr<VUser>> userAll;
  UserMe* userMe = nullptr;
  std::vector<VUser*> userOthers;
  // As the cards last showed them.
  std::vector<int> userStates;
  engine::Tween reorderTween;
};

// The wait for the other players, which closes itself.
class PanelMatching : public PanelBase {
 public:
  void Init(float seconds) { duration = seconds; }

  float duration = 1;

 protected:
  void OnStart() override { isReady = true; }
  void OnFrame() override;

 private:
  bool isReady = false;
  float elapsed = 0;
};

// The league being played, from 0 for bronze to 2 for gold.
size_t CurrentLeagueIndex();

void BuildGameMultiScene(engine::SceneObject& root);
void BuildMatchingPanel(engine::SceneObject& root);
