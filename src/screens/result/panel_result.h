#pragma once

#include "engine/ui/label.h"
#include "presentation/navigation/panel_base.h"

class ResultList;

// Ends a single-player game: it settles the best score and the leaderboards, shows what was found
// and earned, and after a new best may ask for a rating.
class PanelResult : public PanelBase {
 public:
  void GoBack() override { OnClick_Close(); }

  engine::Ref<engine::Widget> widBestScore, widNewBestScore;
  // Shown in place of the list when nothing was found.
  engine::Ref<engine::Widget> widNoBirds;
  engine::Ref<engine::Label> txtCoin;
  engine::Ref<engine::Button> btnClose, btnShop, btnPlay, btnBook;
  engine::Ref<engine::Sprite> sprNewUnits;
  engine::Ref<ResultList> scrollView;

 protected:
  void OnAwake() override;
  void OnStart() override;
  void AfterShow(bool /*visible*/) override { ShowList(true); }
  void AfterHide(bool /*visible*/) override { ShowList(false); }
  void OnBeforeClosing() override;

 private:
  void ShowList(bool shown);
  void UpdateNewMark();
  void OnClick_Close();
  void OnClick_Play();
  void OnClick_Shop();
  void OnClick_Book();

  bool isBestScore = false;
  bool isCreatedScrollView = false;
};

void BuildResultPanel(engine::SceneObject& root);
