#pragma once

#include <string>

#include "engine/ui/controls.h"

// Makes a button open a panel.
class WidgetOpenPanel : public engine::Component {
 public:
  void Click();
  bool isEnabled() const { return btnOpen->interactable(); }
  void SetIsEnabled(bool value) { btnOpen->SetInteractable(value); }

  engine::Ref<engine::Button> btnOpen;
  std::string panelType;
  // The first comes a moment after the push, unless the panel has closed by then.
  engine::Callback<> onOpened, onClosed;

 protected:
  void OnCreate() override { btnOpen->onClick.Add({this, &WidgetOpenPanel::Click}); }
};

// Makes a button change the scene.
class WidgetChangeScene : public engine::Component {
 public:
  void Click();
  bool isEnabled() const { return btnChange->interactable(); }
  void SetIsEnabled(bool value) { btnChange->SetInteractable(value); }

  engine::Ref<engine::Button> btnChange;
  std::string sceneType;

 protected:
  void OnCreate() override { btnChange->onClick.Add({this, &WidgetChangeScene::Click}); }
};
