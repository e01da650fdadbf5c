#pragma once

#include "presentation/navigation/panel_base.h"

// A message that closes on its button or, without one, on a tap outside it.
class VPanelAlert : public PanelBase {
 public:
  void GoBack() override;

  engine::Ref<engine::Button> btnClose;

 protected:
  void OnStart() override;

 private:
  void OnClick_Close() { Close(); }
  void OnClick_Screen();
};

// A question whose answer is its close result. The back key answers no.
class VPanelConfirm : public PanelBase {
 public:
  void GoBack() override { OnClick_Close(); }

  engine::Ref<engine::Button> btnYes;
  // These two may be absent.
  engine::Ref<engine::Button> btnClose, btnNo;

 protected:
  void OnStart() override;
  virtual void OnClick_Close() { Answer(false); }
  virtual void OnClick_Yes() { Answer(true); }

 private:
  void Answer(bool confirm);
};

// Tells the player that the coins do not suffice.
class PanelNeedCoin : public VPanelAlert {};

// The wait for a sign-in, which only its opener can end.
class PanelSocialLogin : public PanelBase {
 public:
  void GoBack() override {}
};

void BuildNeedCoinPanel(engine::SceneObject& root);
void BuildSocialLoginPanel(engine::SceneObject& root);
