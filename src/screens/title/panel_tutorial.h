#pragma once

#include <array>

#include "engine/clip/clip_player.h"
#include "presentation/navigation/panel_base.h"

// Teaches the game in five pages: two small fields on which the player finds a bird, then three
// cards. Finishing or skipping it marks it as cleared; the back key does not.
class PanelTutorial : public PanelBase {
 public:
  static constexpr int kPageCount = 5;

  // Both by page.
  std::array<engine::Ref<engine::SceneObject>, kPageCount> objTuto;
  std::array<engine::Ref<engine::Button>, kPageCount> btnTuto;
  // Behind the cards.
  engine::Ref<engine::SceneObject> objBackdrop;
  engine::Ref<engine::Button> btnSkip;
  engine::Ref<engine::ClipPlayer> tuto01ani, tuto02ani;

 protected:
  void OnStart() override;

 private:
  // Pages count from 1.
  void ShowPage(int page);
  void Check(engine::ClipPlayer& animation, const char* clip, int nextPage);
  void Finish();

  int currentPage = 1;
  Jorvu::Task buttonDelay;
};

// Plays the sounds that the tutorial's clips ask for, by events named after its two operations.
class TutorialAction : public engine::Component {
 public:
  void PlaySoundStart();
  void PlaySoundCorrect();
  void OnClipEvent(const std::string& name);

  engine::Ref<engine::ClipPlayer> ani;
};

void BuildTutorialPanel(engine::SceneObject& root);
