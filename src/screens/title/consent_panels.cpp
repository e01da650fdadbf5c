/*
 * Runs the two screens on ad consent, the welcome panel and the later settings panel, and reports
 * their buttons under one analytics event. The welcome panel only returns the answer as its close
 * result, and PanelSplash stores it. The settings panel writes the consent to AdControl itself and
 * then redraws its buttons from the stored value.
 */
#include "screens/title/consent_panels.h"

#include "game_services/analytic_helper.h"
#include "services/ads/ad_control.h"
#include "storage/device/device_util.h"
#include "storage/language/localization2.h"

using namespace Jorvu;
using AnalyticHelper::AgreementActions;

namespace {

void Report(AgreementActions button) {
  AnalyticHelper::ReportButtonAction(AnalyticHelper::EventNames::AGREEMENT_ACTION, button);
}

}  // namespace

void PanelWithPrivacyLink::OnClick_PrivacyPolicy() {
  Report(AgreementActions::option_privacypolicy);
  DeviceUtil::OpenUrl(Localization2::Get(l10nKeyPrivacyPolicy));
}

void PanelAgreement::OnAwake() {
  const bool asks = DeviceUtil::IsGDPRCountry();
  widGA->SetActive(false);
  widXA->SetActive(false);
  // Exactly one of these two groups is visible, depending on the country.
  widGX->SetActive(asks);
  widXX->SetActive(!asks);
}

void PanelAgreement::OnStart() {
  btnPrivacyPolicy->onClick.Set({this, &PanelAgreement::OnClick_PrivacyPolicy});
  // The N buttons of the X groups are bound to OnClick_Yes as well, so outside the consent
  // countries either answer closes the panel with true.
  for (const auto& button : {btnGA_Y, btnGX_Y, btnXA_Y, btnXX_Y, btnXA_N, btnXX_N}) {
    if (button) button->onClick.Set({this, &PanelAgreement::OnClick_Yes});
  }
  for (const auto& button : {btnGA_N, btnGX_N}) {
    if (button) button->onClick.Set({this, &PanelAgreement::OnClick_No});
  }
}

void PanelAgreement::OnClick_Yes() {
  Report(AgreementActions::first_agree);
  confirmed = true;
  Close();
}

void PanelAgreement::OnClick_No() {
  Report(AgreementActions::first_withdraw);
  // Must be set before Close, because OnBeforeClosing turns it into the close result.
  confirmed = false;
  Close();
}

void PanelPrivacyPolicy::OnStart() {
  btnClose->onClick.Add({this, &PanelPrivacyPolicy::OnClick_Close});
  btnAgree->onClick.Add({this, &PanelPrivacyPolicy::OnClick_Agree});
  btnWithdraw->onClick.Add({this, &PanelPrivacyPolicy::OnClick_Withdraw});
  for (const auto& link : {btnPrivacyPolicy, btnPrivacyPolicyMask}) {
    link->onClick.Add({this, &PanelPrivacyPolicy::OnClick_PrivacyPolicy});
  }
}

void PanelPrivacyPolicy::UpdateGDPRConsent() {
  const bool asks = DeviceUtil::IsGDPRCountry();
  const bool consents = AdControl::instance().GetGDPRConsent();
  // Exactly one of the three buttons shows: agree or withdraw where consent is asked for, the
  // policy link elsewhere.
  btnAgree->object().SetActive(asks && !consents);
  btnWithdraw->object().SetActive(asks && consents);
  btnPrivacyPolicy->object().SetActive(!asks);
}

void PanelPrivacyPolicy::ChangeConsent(bool consent) {
  Report(consent ? AgreementActions::option_agree : AgreementActions::option_withdraw);
  // The new choice is stored before the ads are fetched, so that the fetch runs under it. The
  // buttons come last because they read the stored value back.
  AdControl::instance().SetGDPRConsent(consent);
  AdControl::instance().FetchAll();
  UpdateGDPRConsent();
}
