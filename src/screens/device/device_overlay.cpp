/*
 * Wires up closing and language changes, then fills the texts once, so btnClose must be set before
 * OnCreate runs.
 */
#include "screens/device/device_overlay.h"

#include "engine/input/input.h"
#include "engine/text/localization.h"

void DeviceOverlay::OnCreate() {
  btnClose->onClick.Add({this, &DeviceOverlay::Close});
  engine::Input::CaptureBackKey({this, &DeviceOverlay::Close});
  engine::Localization::onChanged().Add({this, &DeviceOverlay::Refresh});
  Refresh();
}
