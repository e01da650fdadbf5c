#pragma once

#include "engine/ui/label.h"
#include "game_services/analytic_names.h"
#include "presentation/navigation/panel_base.h"
#include "presentation/tween/counting_tweens.h"

// The offer to go on, for coins or a video, while a countdown turns the last target gray. Taps
// outside it hurry the countdown. Its close result tells whether the game continues.
class PanelContinue : public PanelBase {
 public:
  void GoBack() override { OnFinish_Counter(); }

  engine::Ref<Jorvu::TweenLabelCounter> counter;
  engine::Ref<engine::SpriteFrames> animUnit, animUnitGray;
  engine::Ref<engine::Sprite> sprUnitGray;
  engine::Ref<engine::Button> btnBuy, btnAd;
  engine::Ref<engine::Label> lblPrice;
  engine::Color priceColorEnabled, priceColorDisabled;

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  void UpdateButtonState();
  // Outside taps hurry only a running countdown.
  void SetCounting(bool counting);
  void OnClick_Screen();
  void OnFinish_Counter();
  void OnClick_Buy();
  void OnClick_Ad();
  void OnCompletePanelAd(bool success);
  void Continue(AnalyticHelper::ContinueTypes paidWith);

  bool isFiredTimeAlmostAlert = false;
};

void BuildContinuePanel(engine::SceneObject& root);
