/*
 * Builds the leaderboard and achievement overlays and hands the screens the references that their
 * refresh writes to. BuildOverlayCard comes first in both, as it sets the close button and answers
 * the card that the rest hangs from. AddBoard and AddStep answer a record for the builder to
 * store, while AddTab completes a ladder in place. Labels that depend on the service's answer
 * start empty.
 */
#include "presentation/kit/kit.h"
#include "screens/device/games_service_screens.h"

using engine::SceneObject;
using namespace SocialAchieveKeys;

namespace {

// The board keeps the id as a pointer, so the string must outlive the screen, as a constant does.
LeaderboardScreen::Board AddBoard(SceneObject& card, const char* id, const char* title,
                                  const char* bird, float y) {
  SceneObject& well = kit::Box(card, id, "card-inset", {0, y}, {800, 352}).object();
  kit::Animation(well, "bird", bird, {-256, 0}, 2, "birds_color");
  kit::Text(well, "lblName", title, {128, 116}, {496, 72}, kit::Body.Sized(60));
  SceneObject& row = kit::Box(well, "row", "card-row", {128, -44}, {496, 208}).object();
  // Medal, value and date hang from "record", so the screen hides them together. The notice hangs
  // from the row instead and can show in their place.
  SceneObject& record = row.AddChild("record");
  kit::Image(record, "medal", "rank-1", {-184, 0});
  // The answer is left out and so starts absent, which the screen reads as not yet answered.
  return {
      .id = id,
      .widRecord = record,
      .lblValue = kit::Text(record, "lblValue", "", {52, 28}, {336, 88},
                            kit::Number.Sized(72).In(kit::kGold)),
      .lblDate = kit::Text(record, "lblDate", "", {52, -44}, {360, 48}, kit::Caption),
      .lblNotice = kit::Text(row, "lblNotice", "", {}, {448, 176}, kit::Body.In(kit::kBrown)),
  };
}

void AddTab(SceneObject& card, AchievementScreen::Ladder& ladder, const char* name,
            const char* title, float x) {
  // The tabs stand 296 apart, which leaves a gap of 8 between them.
  const engine::Vec2 size(288, 144);
  ladder.btnTab = kit::TapArea(card, name, {x, 640}, size);
  SceneObject& face = kit::Face(*ladder.btnTab);
  // Each tab starts unlit; Refresh lights the one that shownLadder points to.
  ladder.sprTab = kit::Box(face, "tab", "tab-off", {}, size);
  kit::Text(face, "label", title, {0, 20}, {256, 56});
  ladder.lblDone = kit::Text(face, "lblDone", "", {0, -32}, {256, 44}, kit::Caption);
}

AchievementScreen::Step AddStep(SceneObject& list, float y) {
  AchievementScreen::Step step;
  step.sprRow = kit::Box(list, "step", "card-row", {0, y}, {864, 120});
  SceneObject& row = step.sprRow->object();
  step.sprMedal = kit::Image(row, "medal", "icon-medal", {-372, 0});
  // Ends well short of the bar, so that a goal that fills its room still reads apart from it.
  step.lblGoal = kit::Text(row, "lblGoal", "", {-84, 0}, {480, 96}, kit::Body.Left());
  // Positions name the middle of a widget, so the goal's room ends at -84 + 240 = 156 and the bar
  // begins at 300 - 104 = 196.
  step.barProgress = kit::Bar(row, "barProgress", "bar-green", {300, 0}, {208, 56});
  // A child of the bar, so the number vanishes with it once the step is done.
  step.lblProgress = kit::Text(step.barProgress->object(), "lblProgress", "", {0, -2}, {184, 44},
                               kit::Number.Sized(36));
  // Overlaps the bar's right end, which is no conflict because ShowSteps shows either the bar or
  // the check.
  step.widDone = kit::Image(row, "done", "check-on", {372, 0}).object();
  return step;
}

}  // namespace

void BuildLeaderboardScreen(SceneObject& root) {
  auto& screen = root.Add<LeaderboardScreen>();
  SceneObject& card = BuildOverlayCard(screen, "@records.title", {920, 1000});
  // The wells are 352 high and 376 apart, which leaves 24 between them.
  screen.boards = {AddBoard(card, LEADER_SCORE, "@records.score", "bird-0001_4_f", 228),
                   AddBoard(card, LEADER_FIND, "@records.found", "bird-0002_4_f", -148)};
  kit::Text(card, "lblLocal", "@records.local", {0, -396}, {800, 96}, kit::Caption);
}

void BuildAchievementScreen(SceneObject& root) {
  auto& screen = root.Add<AchievementScreen>();
  SceneObject& card = BuildOverlayCard(screen, "@medals.title", {984, 1600});
  // Sets the first three fields of each ladder, in the order in which Ladder declares them. It
  // must come before AddTab, whose references this assignment would otherwise wipe out.
  screen.ladders = {{{&ACHIEVE_FIND_KEYS, &ACHIEVE_FIND_SCORES, "@medals.find.goal"},
                     {&ACHIEVE_UNLOCK_KEYS, &ACHIEVE_UNLOCK_SCORES, "@medals.collect.goal"},
                     {&ACHIEVE_SCORE_KEYS, &ACHIEVE_SCORE_SCORES, "@medals.score.goal"}}};
  // The well's top edge, -92 + 660 = 568, is also the tabs' bottom edge, 640 - 72, so the tabs sit
  // right on it.
  SceneObject& well = kit::Box(card, "well", "card-inset", {0, -92}, {904, 1320}).object();
  AddTab(card, screen.ladders[0], "btnTabFind", "@medals.find", -296);
  AddTab(card, screen.ladders[1], "btnTabCollect", "@medals.collect", 0);
  AddTab(card, screen.ladders[2], "btnTabScore", "@medals.score", 296);

  screen.widSteps = well.AddChild("steps");
  // Each row takes the current y, and std::exchange lowers it by 128 for the next: 576, 448 and so
  // on, down to -576 for the tenth.
  float y = 576;
  for (AchievementScreen::Step& step : screen.steps)
    step = AddStep(*screen.widSteps, std::exchange(y, y - 128));
  screen.widFailed = kit::Text(well, "lblFailed", "@records.failed", {}, {760, 200}).object();
}
