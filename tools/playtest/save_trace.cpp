/*
 * Prints a line at a commit whenever the preferences or the player's belongings differ from the
 * last state printed. The constructor hooks Record into the Commit phase, and Record joins
 * PreferencesDigest and Belongings into one text that it compares with `last`.
 */
#include "playtest/save_trace.h"

#include <fmt/format.h>

#include <cstdio>
#include <functional>

#include "engine/loop/application.h"
#include "engine/prefs/preferences.h"
#include "game_data/game_data.h"
#include "playtest/game_state.h"

namespace playtest {
namespace {

size_t PreferencesDigest() {
  using namespace engine::Preferences;
  size_t digest = 0;
  const auto add = [&]<class T>(const T& value) { digest = digest * 31 + std::hash<T>()(value); };
  for (const std::string& key : Keys()) {
    add(key);
    // An empty text may mean that the key holds a number, so both number readings go into the
    // digest instead.
    if (const std::string text = GetString(key); !text.empty()) {
      add(text);
    } else {
      add(GetInt(key));
      add(GetFloat(key));
    }
  }
  return digest;
}

std::string Belongings() {
  const GameState player = GameState::ReadPlayerOnly();
  return fmt::format(
      "coins={} best={} items={} birds={} stickers={} league={} matches={}", player.coins,
      player.best, fmt::join(player.items, ","), fmt::join(player.characters, ","),
      fmt::join(GameData::instance().GetStickers(), ","), player.leagueScore, player.matches);
}

}  // namespace

SaveTrace::SaveTrace() {
  engine::Application::On(engine::Phase::Commit).Add({this, &SaveTrace::Record});
  std::fprintf(stderr, "Loaded: %016zx\n", PreferencesDigest());
}

void SaveTrace::Record() {
  const std::string belongings = Belongings();
  std::string state = fmt::format("{:016x} {}", PreferencesDigest(), belongings);
  // `last` starts out empty, so the first commit always prints a state.
  if (state == last) return;
  last = std::move(state);
  std::fprintf(stderr, "State: %s\n", last.c_str());
}

}  // namespace playtest
