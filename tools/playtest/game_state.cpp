#include "playtest/game_state.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/scene/scenes.h"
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
  for (const VisibleControl& control : VisibleControls())
    state.buttons.push_back(control.object->name);
  for (const engine::Label* label : VisibleLabels()) state.labels.push_back(label->text());
}

}  // namespace

GameState GameState::Read() {
  GameState state;
  ReadScreen(state);
  state.errors = engine::Log::errorCount();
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
  return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace playtest
