/*
 * Joins the buttons of alerts and confirmations to closing, and stores a confirmation's answer
 * before it closes.
 */
#include "screens/dialogs/generic_panels.h"

void VPanelAlert::OnStart() {
  // Returns early, so with a button present taps outside it are not caught.
  if (btnClose) return btnClose->onClick.Add({this, &VPanelAlert::OnClick_Close});
  CatchFallThroughTouchEvent({this, &VPanelAlert::OnClick_Screen});
}

void VPanelAlert::OnClick_Screen() {
  CatchFallThroughTouchEvent({});
  Close();
}

void VPanelAlert::GoBack() {
  // Releases the catcher that OnStart set for want of a button.
  if (!btnClose) CatchFallThroughTouchEvent({});
  Close();
}

void VPanelConfirm::OnStart() {
  for (const auto& button : {btnClose, btnNo}) {
    if (button) button->onClick.Add({this, &VPanelConfirm::OnClick_Close});
  }
  btnYes->onClick.Add({this, &VPanelConfirm::OnClick_Yes});
}

void VPanelConfirm::Answer(bool confirm) {
  // The first answer stands: a second tap during the closing changes nothing.
  if (isClosing()) return;
  SetCloseResult(confirm);
  Close();
}
