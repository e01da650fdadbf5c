/*
 * Settles a finished game and shows its outcome. OnAwake reads the score, the coins and the finds,
 * then flushes the game's data; OnStart fills the list and may put the review panel on top. The
 * list is switched with the showing and hiding of the panel, but not before its first focus has
 * marked it as created. Home and replay mark the game as cleared and change the scene, while shop
 * and book open on top and come back here.
 */
#include "screens/result/panel_result.h"

#include "game_data/game.h"
#include "game_data/game_data.h"
#include "game_data/records/screen_keys.h"
#include "game_services/analytic_helper.h"
#include "presentation/widgets/widget_extension.h"
#include "screens/result/result_list.h"

using AnalyticHelper::ResultActions;
using Jorvu::WidgetExtension::ToggleActive;

namespace {

void Report(ResultActions button) {
  AnalyticHelper::ReportButtonAction(AnalyticHelper::EventNames::PLAY_RESULT, button);
}

void NoteGameCleared() {
  GameData::instance().SetFirstClearFlag();
  GameData::instance().SetSecondStartFlag();
}

}  // namespace

void PanelResult::OnAwake() {
  GameData& data = GameData::instance();
  // A score equal to the best is no new best. The answer is kept in a field because it is needed
  // again after the flush and in OnStart.
  isBestScore = data.GetScore() > data.GetScoreBest();
  ToggleActive(*widBestScore, !isBestScore);
  ToggleActive(*widNewBestScore, isBestScore);
  ToggleActive(*widNoBirds, data.GetFoundBirds().empty());
  txtCoin->SetText(std::to_string(data.GetEarnedCoin()));
  UpdateNewMark();
  // Comes after the comparison and the labels, which read the values of the game just ended.
  data.FlushInGameData();
  if (isBestScore) data.IncrReviewWaitCount();
}

void PanelResult::OnStart() {
  scrollView->SetDepth(panelDepth() + 2);
  // Hooked up before Init, so that a focus during the filling is not missed. By then the review
  // panel may lie on top, hence the question whether to show the list.
  scrollView->OnFirstFocus({this, [this] {
                              isCreatedScrollView = true;
                              ShowList(navigationController->IsTopPanel(this));
                            }});
  scrollView->Init();
  btnClose->onClick.Add({this, &PanelResult::OnClick_Close});
  btnPlay->onClick.Add({this, &PanelResult::OnClick_Play});
  btnShop->onClick.Add({this, &PanelResult::OnClick_Shop});
  btnBook->onClick.Add({this, &PanelResult::OnClick_Book});
  if (isBestScore && GameData::instance().CanShowReview())
    navigationController->PushPanel(PanelType::REVIEW);
}

// The rows hold birds from the pool and hand them back when they are destroyed.
void PanelResult::OnBeforeClosing() { scrollView->ClearItems(); }

void PanelResult::ShowList(bool shown) {
  if (isCreatedScrollView) ToggleActive(*scrollView, shown);
}

void PanelResult::UpdateNewMark() {
  // Asked again when the book closes, as the set of new characters may have changed there.
  ToggleActive(*sprNewUnits, !GameData::instance().GetNewCharacters().empty());
}

void PanelResult::OnClick_Close() {
  Report(ResultActions::close);
  NoteGameCleared();
  navigationController->ChangeSceneToTitle();
}

void PanelResult::OnClick_Play() {
  Report(ResultActions::start);
  NoteGameCleared();
  // This mode is not started again from here; the others go straight into a new single game.
  if (Game::mode() == GameMode::SingleF3) return navigationController->ChangeSceneToTitle();
  navigationController->ChangeScene(SceneType::GAME_SINGLE);
}

void PanelResult::OnClick_Shop() {
  Report(ResultActions::shop);
  navigationController->PushPanel(PanelType::SHOP);
}

void PanelResult::OnClick_Book() {
  Report(ResultActions::book);
  navigationController->PushPanel(PanelType::BOOK)
      .onClose.AddOnce({this, &PanelResult::UpdateNewMark});
}
