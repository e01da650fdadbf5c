/*
 * Runs a league match: it picks the rule and the opponents' skills, seats everyone in a random
 * entry order, waits briefly and then plays waves until something ends the match. Opponents plan
 * their action when a wave is created and are polled each running frame, while the player's taps
 * arrive through the overridden Perform methods. userAll owns the seats; userMe and userOthers
 * just point at them. The endings meet in EndMatch, whose hasEnded flag lets the first one through
 * and blocks the rest. The result panel follows after a delay, but the match is recorded at once.
 */
#include "screens/league/panel_game_multi.h"

#include <algorithm>
#include <optional>

#include "core/collections/list_extension.h"
#include "core/math/math_util.h"
#include "engine/base/time.h"
#include "game_data/game.h"
#include "game_data/game_data.h"
#include "game_data/records/screen_keys.h"
#include "game_data/tables/game_settings.h"
#include "game_services/analytic_helper.h"
#include "play_field/match/mode_multi_f1x.h"
#include "play_field/round/widget_balloon.h"
#include "screens/league/panel_result_multi.h"

using namespace Jorvu;

namespace {

constexpr int kSeats = 4;
constexpr int kPlayerSeat = 1;
constexpr int kMatchesBeforeRandomOnes = 4;
constexpr float kRandomMatchProb = 0.2f;
constexpr float kHastenedMissProb = 0.4f;

constexpr float kFirstCardY = -2;
constexpr float kPlayerCardScale = 1.25f;
constexpr float kReorderSeconds = 0.4f;

// The distance from the top of this card to the top of the next. With the player in second place
// the tops lie at -2, -77, -157 and -232: the enlarged card is 64 * 1.25 = 80 high and needs the
// bigger step.
float CardStep(const VUser& seat) { return seat.profile().isMe ? 80 : 75; }

// A whole number of tenths of a second, from that many up to the given time.
float DrawTenths(int fewest, float longest) {
  // DrawTenths(2, 1.25f) draws a whole number from 2 to 12 and so gives 0.2 to 1.2 seconds.
  return static_cast<float>(MathUtil::RandomRange(fewest, FloorToInt(longest * 10))) * 0.1f;
}

}  // namespace

size_t CurrentLeagueIndex() {
  // Levels count from 1 and the table from 0, so level 2 gives index 1. Levels outside the table
  // fall to its nearest end. The result also indexes leagueIconNames, so the two must have the
  // same length.
  return std::clamp(Game::level(), 1, static_cast<int>(Constants::MULTI_LEAGUE.size())) - 1;
}

void PanelMatching::OnFrame() {
  if (!isReady) return;
  elapsed += engine::Time::deltaTime();
  if (elapsed < duration) return;
  // Cleared before Close, so that a further frame cannot close the panel a second time.
  isReady = false;
  Close();
}

// Setting up

void PanelGameMulti::OnAwake() {
  TEST_lblTime->object().SetActive(false);
  VPanelGame::OnAwake();
}

void PanelGameMulti::OnStart() {
  ShowScaledSprite(*sprLeagueIcon, leagueIconNames.at(CurrentLeagueIndex()), kLeagueIconScale);
  // The rule comes first because both the mode and the opponents' skills are made from it.
  ChooseRule();
  // From 0 for the player who came first to 3 for the one who came last.
  const int entryPosition = MathUtil::RandomRange(1, kSeats) - 1;
  Game::UpdateProfile(kPlayerSeat);
  balloon->Init(false);
  SetMode(std::make_unique<ModeModel_MultiF1X>(rule),
          std::make_unique<ModeView_MultiF1X>(StageWith({widTargetRoot}), *widRound));
  TakeSeats(entryPosition);
  // Added after the seats are taken, since EndMatch looks for userMe in the standings.
  navigationController->onBeforeChangeScene.Add({this, &PanelGameMulti::OnLeaveScene});
  // Has to stay last: it may start the first wave straight away, which needs the mode, the seats
  // and the cards.
  WaitForOpponents(entryPosition);
}

void PanelGameMulti::ChooseRule() {
  const GameData& data = GameData::instance();
  // Below four matches nothing is drawn and the match is a regular one. From then on about one in
  // five is random.
  isRandomMatch = data.GetMultiPlayCount() >= kMatchesBeforeRandomOnes &&
                  MathUtil::RandomBool(kRandomMatchProb);
  // The league shifts the player's score before the rule is looked up. The sum can leave the range
  // of the rules, hence the clamp.
  const int score =
      data.GetMultiScore() + Constants::MULTI_LEAGUE[CurrentLeagueIndex()].scoreFactor;
  rule = Constants::GetMatchRule(std::clamp(score, 0, Constants::MULTI_SCORE_MAX));
}

std::vector<AISetting> PanelGameMulti::DrawOpponentSkills() const {
  std::vector<int> indexes;
  for (const std::vector<int>& ids : {rule.ai1, rule.ai2, rule.ai3}) {
    // The ids in a rule count from 1 and the settings from 0, so a list of 3 and 5 gives index 2
    // or 4. An empty list means the same as a random match for that opponent.
    indexes.push_back(isRandomMatch || ids.empty() ? AISettings::kAnyProfile
                                                   : ListExtension::Choice(ids) - 1);
  }
  // Shuffled so that the order of entry does not tell which of the three lists an opponent came
  // from.
  return ListExtension::Shuffle(AISettings::instance().GetSettings(indexes));
}

void PanelGameMulti::TakeSeats(int entryPosition) {
  // The seat number decides the card and the colour, the place in userAll the order of entry. If
  // the draw is 4, 2, 3 and the player enters at position 1, userAll holds seats 4, 1, 2, 3.
  const std::vector<int> seats = ListExtension::Shuffle(std::vector{2, 3, 4});
  const std::vector<AISetting> skills = DrawOpponentSkills();
  for (size_t i = 0; i < seats.size(); ++i) {
    userAll.push_back(std::make_unique<UserAI>(*this, seats[i], skills[i]));
    // The pointer stays good when userAll grows or the player is inserted, because that moves the
    // owning pointers and not the seats themselves.
    userOthers.push_back(userAll.back().get());
  }
  auto player = std::make_unique<UserMe>(*this, kPlayerSeat);
  userMe = player.get();
  userAll.insert(userAll.begin() + entryPosition, std::move(player));

  float y = kFirstCardY;
  for (const auto& seat : userAll) {
    WidgetProfile& card = *profiles.at(seat->profile().userIndex - 1);
    seat->SetView(card);
    card.Init(seat->profile());
    card.object().MoveTo({card.object().localPosition().x, y});
    card.object().SetLocalScale(card.isMe() ? kPlayerCardScale : 1);
    y -= CardStep(*seat);
  }
  // A first snapshot, so that CheckAI does not take the opening states for a change.
  userStates = CollectStates();
}

// The earlier the player came, the longer the others take.
void PanelGameMulti::WaitForOpponents(int entryPosition) {
  constexpr std::array<float, kSeats> kLongestWaits{1.2f, 0.8f, 0.4f, 0};
  const float longest = kLongestWaits.at(entryPosition) + MathUtil::RandomRangeFloat(0, 0.3f);
  // Just the player who came last can get here, with a wait of 0 to 0.3 seconds; the other
  // positions have at least 0.4. So short a wait would make the matching panel flash, and the
  // match starts without it.
  if (longest < 0.1f) return InitGame();
  auto& matching = navigationController->PushPanel<PanelMatching>(PanelType::MATCHING);
  matching.Init(DrawTenths(2, longest));
  matching.onClose.AddOnce({this, &PanelGameMulti::OnComplete_Matching});
}

void PanelGameMulti::InitGame() {
  BeginGame({this, &PanelGameMulti::OnClick_Exit});
  AnalyticHelper::ReportMultiStart(Game::level());
  CreateWave();
}

// A wave

void PanelGameMulti::CreateWave() {
  VPanelGame::CreateWave();
  currentRound().SetCurrent();
  // Clears the last wave's figure, which would otherwise stand until OnFrame writes a new one.
  lblBirdScore->SetText({});
  // HastenMisses compares the planned times, so the seats need their plans before it runs.
  for (const auto& seat : userAll) seat->CalcAction();
  HastenMisses();
  UpdateUsers();
}

// A miss planned for after the wave is won would never be seen, so some are moved forward.
void PanelGameMulti::HastenMisses() {
  // With finds planned at 2.0 and 3.5 seconds and a miss at 5.0, lastFind is 3.5, and the miss has
  // a 40% chance of moving to somewhere from 0.1 to 3.5. If no opponent is going to find the bird,
  // lastFind stays empty and the plans are left alone.
  std::optional<float> lastFind;
  for (const VUser* seat : userOthers) {
    if (!seat->actFail()) lastFind = std::max(lastFind.value_or(0), seat->actTime());
  }
  if (!lastFind) return;
  for (VUser* seat : userOthers) {
    if (seat->actFail() && seat->actTime() >= *lastFind &&
        MathUtil::RandomBool(kHastenedMissProb)) {
      seat->SetActTime(DrawTenths(1, *lastFind));
    }
  }
}

void PanelGameMulti::OnDrawWave() {
  // A draw that arrives after the match has ended is dropped, so that no wave starts behind the
  // result.
  if (!hasEnded) VPanelGame::OnDrawWave();
}

void PanelGameMulti::OnFrame() {
  if (!isRunning()) return;
  const float deltaTime = engine::Time::deltaTime();
  UpdateTime(deltaTime);
  CheckAI();
  // A wave that an opponent has just ended must not time out as well.
  if (!isStarted()) return;
  CheckTime(deltaTime);
  lblBirdScore->SetText(engine::Format("+{0}", model().CalcScore(view(), elapsed())));
}

void PanelGameMulti::CheckAI() {
  for (VUser* seat : userOthers) seat->CheckAction(playTime);
  // The cards are redrawn and reordered on a change of state, not on each frame, which would
  // restart the reorder tween again and again.
  if (std::vector<int> states = CollectStates(); states != userStates) {
    userStates = std::move(states);
    UpdateUsers();
    ReorderUsers();
  }
  if (areOpponentsOut()) return OpenResult(GameOverType::allDead);
  // When two opponents find the bird in the same frame, the one who entered first gets the round
  // mark, as userOthers is in entry order.
  const auto winner = std::find_if(userOthers.begin(), userOthers.end(),
                                   [](const VUser* seat) { return seat->founded(); });
  if (winner == userOthers.end()) return;
  currentRound().SetResult((*winner)->profile().userIndex);
  CheckNextWave();
}

void PanelGameMulti::IncrFindBirdScore(const engine::SceneObject& target) {
  VPanelGame::IncrFindBirdScore(target);
  // The same formula as the figure in lblBirdScore, so the player is paid what the label promises.
  // Change both together.
  userMe->IncrScore(model().CalcScore(view(), elapsed()));
}

void PanelGameMulti::PerformCorrectAction() {
  currentRound().SetResult(kPlayerSeat);
  userMe->OnCorrect();
  VPanelGame::PerformCorrectAction();
  UpdateUsers();
}

// Only the first miss of a wave counts.
void PanelGameMulti::OnFindWrongBird(BirdItem& cell) {
  userMe->isDone() ? cell.RevertActive() : VPanelGame::OnFindWrongBird(cell);
}

void PanelGameMulti::PerformWrongAction() {
  LoseLife();
  // The player is ranked as things stood before the last miss.
  if (GameData::instance().GetLife() <= 0) OpenResult(GameOverType::userDead);
  // OpenResult has already recorded the rank when it returns, and just the panel is delayed. So
  // this still reaches the card but no longer the record.
  userMe->OnWrong();
  UpdateUsers();
}

void PanelGameMulti::PerformTimeOverAction() {
  currentRound().SetResult(WidgetRoundMark::kNoWinner);
  balloon->ChangeState(BalloonState::NONE);
  // Letting the time run out without a tap costs the player a life, just like a wrong one.
  if (!userMe->isDone()) PerformWrongAction();
  // The player's last life may have gone just now. EndMatch then cleared the started flag, and the
  // opponents must not be charged or a new wave begun.
  if (!isStarted()) return;
  for (VUser* seat : userOthers) {
    if (seat->isLive() && !seat->isDone()) seat->OnTimeover();
  }
  UpdateUsers();
  areOpponentsOut() ? OpenResult(GameOverType::allDead) : CheckNextWave();
}

void PanelGameMulti::NextWave() {
  HideItems();
  ReorderUsers();
  // The wave number goes up after the delay, so currentRound still means the finished wave until
  // then.
  WaitThen(GameSettings::instance().delayNextWaveMulti, {this, [this] {
                                                           GameData::instance().NextWave();
                                                           CreateWave();
                                                         }});
}

// The standings

bool PanelGameMulti::areOpponentsOut() const {
  return std::none_of(userOthers.begin(), userOthers.end(),
                      [](const VUser* seat) { return seat->isLive(); });
}

WidgetRoundMark& PanelGameMulti::currentRound() const {
  // Waves count from 1, so wave 1 has the mark at index 0. A wave beyond the built marks throws
  // instead of reading past the end.
  return *rounds.at(GameData::instance().GetWave() - 1);
}

std::vector<int> PanelGameMulti::CollectStates() const {
  std::vector<int> states;
  for (const auto& seat : userAll) states.push_back(seat->state());
  return states;
}

std::vector<VUser*> PanelGameMulti::Standings() const {
  std::vector<VUser*> seats;
  for (const auto& seat : userAll) seats.push_back(seat.get());
  std::stable_sort(seats.begin(), seats.end(),
                   [](const VUser* a, const VUser* b) { return a->rankScore() > b->rankScore(); });
  return seats;
}

void PanelGameMulti::UpdateUsers() {
  int topScore = 0;
  for (const auto& seat : userAll) topScore = std::max(topScore, seat->score().Get());
  // One find can take the lead from another seat, so the cards are refreshed together against the
  // same top score.
  for (const auto& seat : userAll) seat->UpdateStatus(topScore);
}

void PanelGameMulti::ReorderUsers() {
  // The previous move may still be running. Without this, two tweens would pull the same card to
  // different heights.
  reorderTween.Kill();
  reorderTween = engine::Tweens::Sequence(*this);
  float y = kFirstCardY;
  for (const VUser* seat : Standings()) {
    // The heights are added up from the same steps as in TakeSeats, so a card that keeps its place
    // compares equal and gets no tween. Those that move start together at time 0.
    if (seat->view().localPosition().y != y) {
      reorderTween.Insert(0, engine::Tweens::LocalMoveY(seat->view(), y, kReorderSeconds)
                                 .SetEase(engine::Ease::OutCirc));
    }
    y -= CardStep(*seat);
  }
}

// The end

void PanelGameMulti::OnGameEvent(GameEventType event) {
  const bool wasResumed = event == GameEventType::AppResume || event == GameEventType::GameResume;
  // Until the seats are taken there is no match to lose.
  if (wasResumed && userMe) return OpenResult(GameOverType::disconnect);
  VPanelGame::OnGameEvent(event);
}

bool PanelGameMulti::EndMatch(GameOverType type) {
  // Sets the flag and reads its old value in one step. Leaving the scene from the result panel,
  // for example, comes here again and is turned away before anything is recorded twice.
  if (std::exchange(hasEnded, true)) return false;
  SetStarted(false);
  SetWaveInPlay(false);
  GameData& data = GameData::instance();
  // The place counts from 1 and is taken from the standings at this moment, not from those shown
  // after the delay.
  data.RecordMultiPlay(ArrayExtension::IndexOf(Standings(), userMe) + 1, rule.level, isRandomMatch);
  AnalyticHelper::ReportMultiEnd(Game::level(), static_cast<AnalyticHelper::MultiEndTypes>(type),
                                 data.GetWave());
  return true;
}

void PanelGameMulti::OpenResult(GameOverType type) {
  if (!EndMatch(type)) return;
  const bool isOut = type == GameOverType::userDead || type == GameOverType::disconnect;
  // This also stops a FIND balloon from starting its wave.
  if (isOut) balloon->ChangeState(BalloonState::NONE);
  const GameSettings& settings = GameSettings::instance();
  WaitThen(isOut ? settings.delayGameOverMulti : settings.delayResultMulti,
           {this, [this, isOut] {
              navigationController->PopToRootPanel();  // A pause that was opened meanwhile.
              auto& result =
                  navigationController->PushPanel<PanelResultMulti>(PanelType::RESULT_MULTI);
              // A player who is out or has left gets the plain result without a ranking. The other
              // endings hand over the seats, best first.
              isOut ? result.Init() : result.Init(Standings());
            }});
}
