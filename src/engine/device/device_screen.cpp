/*
 * Shows a registered template as a screen; the old screen closes before the lookup, so a failed
 * Open leaves none showing.
 */
#include "engine/device/device_screen.h"

#include "engine/assets/resources.h"

namespace engine {

bool DeviceScreen::Open(std::string_view path) {
  Close();
  const Template* look = Resources::Find(path);
  if (!look) {
    Log::Warning("No screen is registered as " + std::string(path));
    return false;
  }
  root = look->Instantiate();
  return true;
}

void DeviceScreen::Close() {
  if (root) root->DestroyNow();
}

}  // namespace engine
