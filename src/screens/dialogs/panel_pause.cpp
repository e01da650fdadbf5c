/*
 * Tells the game to pause as the panel awakes and to go on once it has closed, both by events on
 * the bus.
 */
#include "screens/dialogs/panel_pause.h"

#include "game_data/records/game_event_type.h"
#include "storage/messaging/event_bus.h"

void PanelPause::OnAwake() {
  Jorvu::EventBus::Dispatch(GameEventType::GamePause);
  BindSwitches();
}

void PanelPause::OnStart() {
  CatchFallThroughTouchEvent({this, &PanelPause::OnClick_Resume});
  btnResume->onClick.Add({this, &PanelPause::OnClick_Resume});
  btnExit->onClick.Add({this, &PanelPause::OnClick_Exit});
}

void PanelPause::OnClick_Resume() {
  // Replaced by an empty callback first, so another tap outside can't ask to close a panel that is
  // already closing.
  CatchFallThroughTouchEvent({});
  Close();
}

void PanelPause::OnAfterClosing() {
  PanelBase::OnAfterClosing();
  Jorvu::EventBus::Dispatch(GameEventType::GameResume);
}
