/*
 * Turns button clicks into panel pushes and scene changes on the current navigation controller.
 */
#include "screens/shop/opener_widgets.h"

#include "presentation/navigation/navigation_controller.h"

using namespace Jorvu;

void WidgetOpenPanel::Click() {
  constexpr float kOpenedDelay = 0.1f;
  UIPanelController& panel = UINavigationController::instance()->PushPanel(panelType);
  Task opened = onOpened ? TaskUtil::DelayCall(kOpenedDelay, onOpened) : Task();
  panel.onClose.AddOnce({this, [this, opened]() mutable {
                           // A panel closed after 0.05 seconds stops the timer, so onOpened cannot
                           // arrive after onClosed.
                           opened.Stop();
                           onClosed();
                         }});
}

void WidgetChangeScene::Click() { UINavigationController::instance()->ChangeScene(sceneType); }
