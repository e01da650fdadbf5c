/*
 * Copies what the running game holds into a plain GameState and turns that into the one-line JSON
 * answer. Read gathers the screen, the player and the round in turn, each helper filling its own
 * fields of the same object, while ReadPlayerOnly runs just the player part. The result is a
 * snapshot: once another frame has run it may be out of date and has to be taken again.
 */
#include "playtest/game_state.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/reflection/reflection_util.h"
#include "engine/scene/scenes.h"
#include "engine/text/text_layout.h"
#include "game_data/game_data.h"
#include "play_field/birds/bird_item.h"
#include "play_field/round/v_panel_game.h"
#include "playtest/screen_view.h"
#include "presentation/navigation/navigation_controller.h"

namespace playtest {
namespace {

void ReadScreen(GameState& state) {
  state.scene = engine::Scenes::activeName();
  if (const auto* navigator = engine::Scenes::FindFirst<Jorvu::UINavigationController>()) {
    for (const auto& panel : navigator->panels()) state.panels.push_back(panel->GetPanelType());
    state.blocker = navigator->isOpenedBlocker();
  }
  for (const VisibleControl& control : VisibleControls()) {
    // Tap areas inside a BirdItem are the round's cells, which ReadRound reports with their points
    // and types, so they stay out of the buttons.
    if (!control.object->GetInParents<BirdItem>()) state.buttons.push_back(control.object->name);
  }
  for (const engine::Label* label : VisibleLabels())
    state.labels.push_back(engine::WithoutBreakMarks(label->text()));
}

void ReadPlayer(GameState& state) {
  GameData& data = GameData::instance();
  state.coins = data.GetCoin();
  state.score = data.GetScore();
  state.best = data.GetScoreBest();
  state.wave = data.GetWave();
  state.lives = data.GetLife();
  for (const auto key : {DataKey::ITEM_1, DataKey::ITEM_2, DataKey::ITEM_3}) {
    state.items.push_back(
        Jorvu::ReflectionUtil::GetValue<int>(data.GetData(std::string(key))->Value()));
  }
  state.characters = data.GetCharacters();
  state.leagueScore = data.GetMultiScore();
  state.matches = data.GetMultiPlayCount();
}

void ReadRound(GameState& state) {
  const auto* game = engine::Scenes::FindFirst<VPanelGame>();
  // With no game panel, or one without a mode, the fields keep their defaults: not running, 0
  // elapsed and no birds.
  if (!game || !game->hasMode()) return;
  state.running = game->isRunning();
  state.elapsed = game->elapsed();
  for (const BirdItem* cell : game->view().activeUnits()) {
    // The coin test comes first, so a coin cell is COIN whatever isTarget says.
    const char* type = cell->isCoinBird() ? "COIN" : cell->isTarget() ? "CORRECT" : "WRONG";
    state.birds.push_back({TapPointOf(cell->unitCollider->object()), cell->data().id, type});
  }
}

}  // namespace

GameState GameState::Read() {
  GameState state;
  ReadScreen(state);
  ReadPlayer(state);
  ReadRound(state);
  state.errors = engine::Log::errorCount();
  return state;
}

GameState GameState::ReadPlayerOnly() {
  GameState state;
  ReadPlayer(state);
  return state;
}

std::string GameState::ToJson(const std::string& error) const {
  using Json = nlohmann::ordered_json;
  Json cells = Json::array();
  for (const Bird& bird : birds) {
    cells.push_back({{"x", std::lround(bird.point.x)},
                     {"y", std::lround(bird.point.y)},
                     {"id", bird.id},
                     {"type", bird.type}});
  }
  // ordered_json keeps the fields in the order written here. The elapsed time is rounded to
  // thousandths: 12.34567 becomes 12345.67, then 12346, then 12.346.
  Json answer = {{"ok", error.empty()},
                 {"scene", scene},
                 {"panels", panels},
                 {"blocker", blocker},
                 {"running", running},
                 {"coins", coins},
                 {"score", score},
                 {"best", best},
                 {"wave", wave},
                 {"lives", lives},
                 {"elapsed", std::round(elapsed * 1000.0) / 1000},
                 {"items", items},
                 {"characters", characters},
                 {"leagueScore", leagueScore},
                 {"matches", matches},
                 {"birds", cells},
                 {"buttons", buttons},
                 {"labels", labels},
                 {"errors", errors}};
  if (!error.empty()) answer["error"] = error;
  // An indent of -1 keeps the answer on one line, which the one-line-per-command protocol needs.
  // Bytes that are not valid UTF-8 become replacement characters, where the default handler would
  // throw.
  return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace playtest
