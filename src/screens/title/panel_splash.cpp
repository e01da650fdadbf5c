/*
 * Plays the opening animation, then settles the ad consent, starts the ad service and goes to the
 * title. The wait ends by time or by a tap, and both lead to FlowAds_Start, which lets only the
 * first through. Each consent branch sets the consent before FlowAds_InitAds runs.
 */
#include "screens/title/panel_splash.h"

#include "core/timing/wait_util.h"
#include "game_data/game_data.h"
#include "game_data/records/screen_keys.h"
#include "game_data/tables/constants.h"
#include "game_data/tables/game_settings.h"
#include "presentation/widgets/fall_through_catcher.h"
#include "services/ads/ad_control.h"

using namespace Jorvu;

void PanelSplash::OnStart() {
  anim->Play();
  FallThroughCatcher::instance().onClick.Add({this, &PanelSplash::OnClick_Screen});
  StartWaitDuration();
}

void PanelSplash::StartWaitDuration() {
  elapsed = 0;
  waiting = Task(*this, CountWait());
}

engine::Routine PanelSplash::CountWait() {
  do {
    co_yield WaitUtil::waitForMilliseconds100;
    // Counts nominal steps of 0.1, not measured time, so the default wait of 2 takes about 20
    // steps. At least one step runs, even for a wait of 0.
    elapsed += 0.1f;
  } while (elapsed < waitDuration);
  FlowAds_Start();
}

void PanelSplash::OnClick_Screen() {
  // With both limits at their default of 2 the count ends by itself, so a tap shortens the wait
  // only if waitDurationMin is set lower.
  if (elapsed < waitDurationMin) return;
  waiting.Stop();
  FlowAds_Start();
}

void PanelSplash::FlowAds_Start() {
  // The tap handler stays bound until MoveToTitle, so a tap while the agreement is open would
  // otherwise start the flow again.
  if (std::exchange(flowStarted, true)) return;
  if (GameData::instance().IsAgreementShow()) {
    AdControl::instance().SetGDPRConsent(AdControl::instance().GetGDPRConsent());
    FlowAds_InitAds();
  } else if (GameSettings::instance().disableAgreement) {
    FlowAds_OnConfirmConsent(true);
  } else {
    navigationController->PushPanel(PanelType::AGREEMENT)
        .onClose.AddOnce({this, &PanelSplash::FlowAds_OnConfirmConsent});
  }
}

void PanelSplash::FlowAds_OnConfirmConsent(bool confirm) {
  // Marked only once there is an answer, so quitting while the agreement is open brings it back on
  // the next run.
  GameData::instance().SetAgreementShow();
  AdControl::instance().SetGDPRConsent(confirm);
  FlowAds_InitAds();
}

void PanelSplash::FlowAds_InitAds() {
  AdControl& ads = AdControl::instance();
  ads.Init(Constants::AD_OPTIONS(), /*checkGDPRConsent=*/true, /*autoFetch=*/false);
  ads.SetFirstBannerDelay(static_cast<int>(GameSettings::instance().firstBannerDelay));
  MoveToTitle();
}

void PanelSplash::MoveToTitle() {
  FallThroughCatcher::instance().onClick.Remove({this, &PanelSplash::OnClick_Screen});
  navigationController->ChangeSceneToTitle();
}
