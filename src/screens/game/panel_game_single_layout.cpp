/*
 * Builds the three single-player scenes on one base. SingleScene creates the navigator, the panel,
 * the field and the score board, and each Build function then adds its own targets and balloon.
 * The base has to come first, since the later parts hang on its widTop and fill in its balloon
 * widget.
 */
#include "game_data/game_data.h"
#include "presentation/kit/kit_screens.h"
#include "screens/game/game_layout.h"
#include "screens/game/panel_game_single.h"
#include "screens/scenes/scene_roots.h"

using engine::SceneObject;

namespace {

constexpr float kTargetY = 628;
constexpr float kSignY = 448;

void ScoreBoard(VPanelGame& panel) {
  SceneObject& board = kit::Pinned(*panel.widTop, "scoreBoard", engine::Pivot::Top, {0, -88});
  kit::Box(board, "plank", "plank", {0, 28}, {1160, 232});
  kit::CoinCounter(board, {-372, 0});
  kit::CountedText(board, "lblScore", std::string(DataKey::SCORE_NOW), "{0:N0}", {0, 28}, {420, 80},
                   kit::Number.Sized(72));
  kit::BoundNumber(board, "lblBest", std::string(DataKey::SCORE_BEST), "@game.best", {0, -40},
                   {420, 44}, kit::Bright.Sized(36).In(kit::kCream));
  panel.btnPause = kit::IconButton(board, "btnPause", "icon-pause", {452, 0});

  SceneObject& sign = kit::Box(*panel.widTop, "wave", "pill", {372, kSignY}, {296, 88}).object();
  kit::BoundText(sign, "lblWave", std::string(DataKey::WAVE), "@game.wave", {0, -2}, {260, 56},
                 kit::Number);
  // Adds to the life item's lists, so the score board can be built only after Field has made the
  // items.
  game_layout::Hearts(panel, {-384, kSignY});
}

// Everything but the targets and the balloon.
template <class Panel>
Panel& SingleScene(SceneObject& root) {
  auto& navigator = kit::Scene(root);
  root.Add<SceneGameSingle>().navigationController = navigator;
  auto& panel = navigator.object().AddChild("PanelGame").template Add<Panel>();
  game_layout::Field(panel, "BGM_Single");
  ScoreBoard(panel);
  // Empty here, but needed in each of these scenes: VPanelGameSingle::OnAwake goes through this
  // reference to hide it.
  panel.TEST_lblTime = kit::Text(panel.object(), "TEST_lblTime", {}, {}, {1000, 48});
  return panel;
}

}  // namespace

void BuildGameSingleScene(SceneObject& root) {
  auto& panel = SingleScene<PanelGameSingle>(root);
  game_layout::PresentedTarget(panel, {0, kTargetY});
  game_layout::Balloon(panel, {296, kTargetY + 24});
}

void BuildGameSingleF3BScene(SceneObject& root) {
  auto& panel = SingleScene<PanelGameSingleF3B>(root);
  // The frames are 232 wide and 240 apart, so 8 lies between them. The last ends at 192, and the
  // balloon's body begins at 376 - 144 = 232.
  for (const float x : {-404.0f, -164.0f, 76.0f}) {
    panel.widTargetRoots.emplace_back(game_layout::TargetFrame(panel, {x, kTargetY}));
  }
  game_layout::Balloon(panel, {376, kTargetY + 24});
}

void BuildGameSingleFMScene(SceneObject& root) {
  auto& panel = SingleScene<PanelGameSingleFM>(root);
  SceneObject& sign =
      kit::Box(*panel.widTop, "question", "card", {-160, kTargetY}, {696, 200}).object();
  kit::Text(sign, "label", "@game.most", {0, 4}, {616, 136});
  game_layout::Balloon(panel, {376, kTargetY + 24}, "@game.count");

  // Stored from left to right. The buttons are 280 wide and 320 apart, which leaves gaps of 40.
  for (const float x : {-320.0f, 0.0f, 320.0f}) {
    engine::Button& answer =
        kit::BlankButton(*panel.widTop, "btnAnswer", {x, -548}, {280, 288}, kit::Plain);
    answer.actsOnPress = true;
    // The same scale as the holder in a TargetFrame, so birds come out equally large in both.
    kit::Face(answer).AddChild("perch", {0, -96}).SetLocalScale(6);
    // Starts hidden, as there is nothing to answer yet. The panel passes these buttons to its
    // stage as the target roots.
    answer.object().SetActive(false);
    panel.widTargetRoots.emplace_back(answer.object());
  }
}
