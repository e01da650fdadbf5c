/*
 * Leads the player through the tutorial's pages, forward only. The first two pages wait for a tap
 * on the wanted bird, play a check clip and turn after a delay, while the cards turn at once. The
 * last card's button and the skip button end in the same step, which reports the end, sets the
 * cleared flag and closes the panel. Sounds come separately, from events in the clips.
 */
#include "screens/title/panel_tutorial.h"

#include "engine/audio/audio.h"
#include "game_data/game_data.h"
#include "game_services/analytic_helper.h"

using AnalyticHelper::TutorialTypes;
using Jorvu::TaskUtil::DelayCall;

namespace {

constexpr int kFirstCardPage = 3;
constexpr float kCheckSeconds = 2.4f;
// Keeps a double tap from turning two pages.
constexpr float kButtonDelay = 0.35f;

}  // namespace

void PanelTutorial::OnStart() {
  AnalyticHelper::ReportTutorialAction(TutorialTypes::ingame, true);
  btnTuto[0]->onClick.Add({this, [this] { Check(*tuto01ani, "LAniTutorial01Check", 2); }});
  btnTuto[1]->onClick.Add({this, [this] { Check(*tuto02ani, "LAniTutorial02Check", 3); }});
  btnTuto[2]->onClick.Add({this, [this] { ShowPage(4); }});
  btnTuto[3]->onClick.Add({this, [this] { ShowPage(5); }});
  btnTuto[4]->onClick.Add({this, &PanelTutorial::Finish});
  btnSkip->onClick.Add({this, &PanelTutorial::Finish});
  ShowPage(1);
}

void PanelTutorial::ShowPage(int page) {
  // The wait of a repeated tap may end after the player has gone further.
  if (page < currentPage) return;
  // A page equal to the current one gets this far: two quick taps on page 1 show page 2 twice,
  // which only starts its button delay anew.
  currentPage = page;
  for (const auto& other : objTuto) other->SetActive(false);
  objTuto[page - 1]->SetActive(true);
  objBackdrop->SetActive(page >= kFirstCardPage);
  if (page == 1) return;

  engine::SceneObject& button = btnTuto[page - 1]->object();
  button.SetActive(false);
  // Without the stop, the first delay of a page shown twice would switch the button on before the
  // new 0.35 seconds are over.
  buttonDelay.Stop();
  buttonDelay = DelayCall(kButtonDelay, {&button, [&button] { button.SetActive(true); }});
}

void PanelTutorial::Check(engine::ClipPlayer& animation, const char* clip, int nextPage) {
  animation.Play(clip);
  DelayCall(kCheckSeconds, {this, [this, nextPage] { ShowPage(nextPage); }});
}

void PanelTutorial::Finish() {
  AnalyticHelper::ReportTutorialAction(TutorialTypes::ingame, false);
  GameData::instance().SetTutorialClearFlag();
  Close();
}

void TutorialAction::PlaySoundStart() { engine::Audio::Play("SFX_start"); }
void TutorialAction::PlaySoundCorrect() { engine::Audio::Play("SFX_correct"); }

void TutorialAction::OnClipEvent(const std::string& name) {
  if (name == "PlaySoundStart") PlaySoundStart();
  if (name == "PlaySoundCorrect") PlaySoundCorrect();
}
