/*
 * Shows what the games service answers, on a leaderboard overlay and an achievement overlay. Each
 * OnCreate runs the base's first, which draws the screen once without data, and then sends its
 * requests. An answer is stored in the screen before Refresh draws from it, so a change of
 * language can redraw without asking the service again. For achievements, ValueReached turns the
 * reported percentages into one value per ladder, from which the counts, medals and bars follow.
 */
#include "screens/device/games_service_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/base/format.h"
#include "engine/device/device.h"
#include "engine/text/localization.h"
#include "storage/time/time_util.h"

using engine::Format;
using engine::GamesService;
namespace Localization = engine::Localization;

namespace {

// Adds the device's offset from UTC at that very time, so a record set at 23:30 UTC bears the next
// day's date on a device two hours ahead.
std::string LocalDate(int64_t time) {
  const int local =
      static_cast<int>(time + engine::Device::utcOffsetSeconds(static_cast<double>(time)));
  return Jorvu::TimeUtil::ConvertTimeStampToDateTime(local).ToString("yyyy-MM-dd");
}

}  // namespace

void LeaderboardScreen::OnCreate() {
  DeviceOverlay::OnCreate();
  for (Board& board : boards) {
    // The boards live in the screen's own array and never move, so the captured reference holds as
    // long as the screen does.
    const auto onAnswer = [this, &board](const std::optional<engine::LeaderboardPage>& page) {
      board.answer.emplace(page);
      Refresh();
    };
    // Only the player's own entry is shown, so the page need hold nobody.
    GamesService::instance().LoadPage(board.id, 1, 0, {this, onAnswer});
  }
}

void LeaderboardScreen::Refresh() {
  for (const Board& board : boards) {
    std::optional<engine::ScoreEntry> record;
    std::string notice;
    // Until the answer comes, both the record and the notice stay blank. After it, an absent page
    // means failure, and a page without an own entry means no record yet.
    if (board.answer) {
      const auto& page = *board.answer;
      if (page) record = page->own;
      if (!record) notice = Localization::Get(page ? "@records.none" : "@records.failed");
    }
    board.lblNotice->SetText(std::move(notice));
    board.widRecord->SetActive(record.has_value());
    if (!record) continue;
    board.lblValue->SetText(Format("{0:N0}", record->value));
    board.lblDate->SetText(LocalDate(record->time));
  }
}

void AchievementScreen::OnCreate() {
  DeviceOverlay::OnCreate();
  std::vector<std::string> ids;
  for (size_t i = 0; i < ladders.size(); ++i) {
    ladders[i].btnTab->onClick.Add({this, [this, i] {
                                      shownLadder = i;
                                      Refresh();
                                    }});
    ids.insert(ids.end(), ladders[i].ids->begin(), ladders[i].ids->end());
  }
  // Both are hidden before the request goes out, so that even an immediate answer would not be
  // undone. Until OnLoaded picks one, the well stays empty.
  widSteps->SetActive(false);
  widFailed->SetActive(false);
  GamesService::instance().LoadAchievements(std::move(ids), {this, &AchievementScreen::OnLoaded});
}

void AchievementScreen::OnLoaded(
    const std::optional<std::vector<engine::AchievementProgress>>& answer) {
  (answer ? widSteps : widFailed)->SetActive(true);
  if (answer) progress = *answer;
  Refresh();
}

// The game reports only as far as the first step that is not done, so the later ones take their
// progress from the value that the reports imply.
int AchievementScreen::ValueReached(const Ladder& ladder) const {
  double value = 0;
  for (const engine::AchievementProgress& reported : progress) {
    const auto id = std::find(ladder.ids->begin(), ladder.ids->end(), reported.id);
    if (id == ladder.ids->end()) continue;
    // The largest implied value wins. With goals 10, 50 and 100, reports of 100% on the first and
    // 40% on the second imply 10 and 20, so the ladder stands at 20 and the unreported third step
    // shows 20 of 100.
    value = std::max(value, (*ladder.goals)[id - ladder.ids->begin()] * reported.percent / 100);
  }
  // Rounds to the nearest, so a percentage that works out at 6.9999 counts as 7 and not 6.
  return static_cast<int>(std::lround(value));
}

void AchievementScreen::Refresh() {
  for (const Ladder& ladder : ladders) {
    const auto& goals = *ladder.goals;
    // Counts the goals that are no greater than the value, which needs them in ascending order.
    // For goals 10, 50 and 100, a value of 50 gives 2; an exact hit counts as done, as in
    // ShowSteps.
    const auto done =
        std::upper_bound(goals.begin(), goals.end(), ValueReached(ladder)) - goals.begin();
    ladder.lblDone->SetText(Format("{0}/{1}", done, goals.size()));
    ladder.sprTab->SetSpriteName(&ladder == &ladders[shownLadder] ? "tab-on" : "tab-off");
  }
  ShowSteps(ladders[shownLadder]);
}

void AchievementScreen::ShowSteps(const Ladder& ladder) {
  const int value = ValueReached(ladder);
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    const int goal = (*ladder.goals)[i];
    const bool done = value >= goal;
    step.lblGoal->SetText(Format(Localization::Get(ladder.goalText), goal));
    step.sprRow->SetSpriteName(done ? "card-highlight" : "card-row");
    step.sprMedal->gray = !done;
    step.widDone->SetActive(done);
    step.barProgress->object().SetActive(!done);
    // A value past the goal gives a ratio above 1, but the bar is hidden by then.
    step.barProgress->SetValue(static_cast<float>(value) / static_cast<float>(goal));
    step.lblProgress->SetText(Format("{0:N0}", value));
  }
}
