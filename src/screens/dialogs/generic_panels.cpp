#include "screens/dialogs/generic_panels.h"

void VPanelAlert::OnStart() {
  const engine::Callback<> close(this, &VPanelAlert::OnClick_Close);
  btnClose ? btnClose->onClick.Add(close) : CatchFallThroughTouchEvent(close);
}

void VPanelConfirm::OnStart() {
  for (const auto& button : {btnClose, btnNo}) {
    if (button) button->onClick.Add({this, &VPanelConfirm::OnClick_Close});
  }
  btnYes->onClick.Add({this, &VPanelConfirm::OnClick_Yes});
}

void VPanelConfirm::Answer(bool confirm) {
  if (isClosing()) return;
  SetCloseResult(confirm);
  Close();
}
