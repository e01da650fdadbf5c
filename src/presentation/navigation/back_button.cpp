/*
 * Polls the key each frame. Without a navigator the press still reaches the target, provided that
 * its CanGoBack agrees.
 */
#include "presentation/navigation/back_button.h"

#include "engine/input/input.h"
#include "presentation/navigation/navigation_controller.h"

namespace Jorvu {

void BackButtonController::OnFrame() {
  if (!engine::Input::WasPressed(engine::Key::Back) || !backButtonTarget) return;
  const UINavigationController* navigator = UINavigationController::instance();
  if (navigator && navigator->isLeaving()) return;
  if (backButtonTarget->CanGoBack()) backButtonTarget->GoBack();
}

}  // namespace Jorvu
