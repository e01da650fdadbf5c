/*
 * Opens a games service screen on top of the current panel. Both entry points pass the matching
 * SocialControl method to Open, which blocks the opener, registers what to do when a sign-in
 * starts and ends, and unblocks the opener through the screen's result callback.
 */
#include "game_services/social_helper.h"

#include "game_data/records/screen_keys.h"
#include "game_services/analytic_helper.h"
#include "presentation/navigation/navigation_controller.h"
#include "services/social/social_control.h"

namespace SocialHelper {
namespace {

using Jorvu::SocialControl;
using Jorvu::UINavigationController;

void Open(UINavigationController& navigator, void (SocialControl::*show)(SocialControl::Result)) {
  // Taken before the wait panel can come on top, so that blocking and unblocking address the same
  // panel.
  const UINavigationController::PanelRef opener = navigator.topPanel();
  navigator.ToggleBlockerPanel(true, opener);

  const auto showWait = [&navigator] {
    // A repeated start of the sign-in must not stack a second wait panel.
    if (navigator.GetPanel(PanelType::SOCIAL_LOGIN)) return;
    navigator.PushPanel(PanelType::SOCIAL_LOGIN, Jorvu::PanelBackdropType::None);
  };
  const auto endWait = [&navigator](bool success) {
    // Another panel may have come on top meanwhile.
    if (const auto wait = navigator.GetPanel(PanelType::SOCIAL_LOGIN)) navigator.PopPanel(*wait);
    if (success) AnalyticHelper::ReportLogin();
  };
  const auto unblock = [&navigator, opener] {
    if (opener) navigator.ToggleBlockerPanel(false, opener);
  };
  SocialControl& social = SocialControl::instance();
  // The handlers must be in place before the call below, which may start a sign-in.
  social.RegistLoginHandle({&navigator, showWait}, {&navigator, endWait});
  (social.*show)({&navigator, unblock});
}

}  // namespace

void OpenLeaderboard(UINavigationController& navigator) {
  Open(navigator, &SocialControl::ShowLeaderboard);
}

void OpenAchievement(UINavigationController& navigator) {
  Open(navigator, &SocialControl::ShowAchievements);
}

}  // namespace SocialHelper
