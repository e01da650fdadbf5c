#pragma once

#include <string>

#include "presentation/navigation/panel_base.h"

// What the two consent panels share: the link to the privacy page.
class PanelWithPrivacyLink : public PanelBase {
 public:
  engine::Ref<engine::Button> btnPrivacyPolicy;
  // The text of this key is the page's address.
  std::string l10nKeyPrivacyPolicy = "@g.privacypolicy.url";

 protected:
  void OnClick_PrivacyPolicy();
};

// The first launch's welcome, which must be answered; its close result is the ad consent. Only
// where the law asks for consent can it be refused.
class PanelAgreement : public PanelWithPrivacyLink {
 public:
  void GoBack() override {}

  // G is for the consent countries and X for the rest. The A groups are for a platform with a
  // tracking permission, and never show here. A "no" button may be absent.
  engine::Ref<engine::SceneObject> widGA, widGX, widXA, widXX;
  engine::Ref<engine::Button> btnGA_Y, btnGA_N, btnGX_Y, btnGX_N;
  engine::Ref<engine::Button> btnXA_Y, btnXA_N, btnXX_Y, btnXX_N;

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnBeforeClosing() override { SetCloseResult(confirmed); }

 private:
  void OnClick_Yes();
  void OnClick_No();

  bool confirmed = true;
};

// Lets the player give or withdraw the ad consent later.
class PanelPrivacyPolicy : public PanelWithPrivacyLink {
 public:
  engine::Ref<engine::Button> btnClose, btnAgree, btnWithdraw;
  // The link inside the text, which every country gets.
  engine::Ref<engine::Button> btnPrivacyPolicyMask;

 protected:
  void OnAwake() override { UpdateGDPRConsent(); }
  void OnStart() override;

 private:
  void UpdateGDPRConsent();
  void ChangeConsent(bool consent);
  void OnClick_Close() { Close(); }
  void OnClick_Agree() { ChangeConsent(true); }
  void OnClick_Withdraw() { ChangeConsent(false); }
};

void BuildAgreementPanel(engine::SceneObject& root);
void BuildPrivacyPolicyPanel(engine::SceneObject& root);
// The page that the link leads to.
void BuildPrivacyPage(engine::SceneObject& root);
