#pragma once

#include "engine/clip/clip_player.h"
#include "presentation/navigation/panel_base.h"

// The first screen of every run. After a short wait it settles the ad consent, asking for it on the
// first launch, starts the ad service and moves on to the title.
class PanelSplash : public PanelBase {
 public:
  // A desktop has no tracking permission to ask for, and the title never waits for the ads.
  void FlowAds_RequestATT() { FlowAds_InitAds(); }
  void FlowAds_Completed(bool /*success*/) { MoveToTitle(); }

  engine::Ref<engine::ClipPlayer> anim;
  float waitDuration = 2;
  // From then on, a tap cuts the wait short.
  float waitDurationMin = 2;

 protected:
  void OnStart() override;

 private:
  void StartWaitDuration();
  engine::Routine CountWait();
  void OnClick_Screen();
  void FlowAds_Start();
  void FlowAds_OnConfirmConsent(bool confirm);
  void FlowAds_InitAds();
  void MoveToTitle();

  float elapsed = 0;
  Jorvu::Task waiting;
  bool flowStarted = false;
};

void BuildSplashScene(engine::SceneObject& root);
