#pragma once

#include <string>

#include "core/scene/singletons.h"
#include "engine/input/input.h"

namespace Jorvu {

// Receives the pointer events that hit no widget and publishes them as events of its own, telling a
// drag with one finger from a pinch with two. It hears nothing until instance() is first called.
class FallThroughCatcher : public SingletonMB<FallThroughCatcher>, public engine::PointerHandler {
 public:
  bool isRunningPinch() const { return pinching; }
  bool isRunningDrag() const { return dragging; }
  bool isPressing() const { return pressing; }

  engine::Event<bool> onPress;
  engine::Event<> onPressStart;
  engine::Event<> onPressEnd;
  engine::Event<bool> onSelect;
  engine::Event<> onClick;
  engine::Event<> onDoubleClick;
  engine::Event<> onDragStart;
  engine::Event<> onDragEnd;
  // Not for the first movement of a drag, which only starts it.
  engine::Event<engine::Vec2> onDrag;
  engine::Event<engine::SceneObject&> onDragOver;
  engine::Event<engine::SceneObject&> onDragOut;
  engine::Event<engine::SceneObject&> onDrop;
  // The distance between the fingers, as a multiple of what it was when the pinch started.
  engine::Event<float> onPinch;
  engine::Event<> onPinchStart;
  engine::Event<> onPinchEnd;
  engine::Event<bool> onHover;
  engine::Event<float> onScroll;
  engine::Event<engine::Key> onKey;
  engine::Event<const std::string&> onInput;
  engine::Event<> onSubmit;
  engine::Event<bool> onTooltip;

 protected:
  void OnCreate() override { engine::Input::SetFallThrough(&object()); }

 private:
  void OnPress(bool isPressed) override;
  void OnSelect(bool isSelected) override { onSelect(isSelected); }
  void OnClick() override { onClick(); }
  void OnDoubleClick() override { onDoubleClick(); }
  void OnDragStart() override { onDragStart(); }
  void OnDrag(engine::Vec2 delta) override;
  void OnDragEnd() override;
  void OnDragOver(engine::SceneObject& dragged) override { onDragOver(dragged); }
  void OnDragOut(engine::SceneObject& dragged) override { onDragOut(dragged); }
  void OnDrop(engine::SceneObject& dropped) override { onDrop(dropped); }
  void OnHover(bool isOver) override { onHover(isOver); }
  void OnScroll(float delta) override { onScroll(delta); }
  void OnKey(engine::Key key) override { onKey(key); }
  void OnInput(const std::string& text) override { onInput(text); }
  void OnSubmit() override { onSubmit(); }
  void OnTooltip(bool show) override { onTooltip(show); }
  void Pinch();

  bool pinching = false;
  bool dragging = false;
  bool pressing = false;
  float initialDistanceOfPinch = 0;
};

}  // namespace Jorvu
