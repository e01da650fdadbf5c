/*
 * Queues what the window reports and turns it into PointerHandler events in the input phase. The
 * Input functions wrap each report in a closure, and the run's Dispatcher runs these in the order
 * they came. It finds the object under the point, or the fall-through receiver, and keeps for each
 * pointer what was pressed and whether it is dragging. Selection, hover and the last click are
 * shared by all pointers.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <functional>
#include <glm/geometric.hpp>
#include <map>

#include "engine/base/per_run.h"
#include "engine/base/time.h"
#include "engine/loop/application.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

constexpr float kDragThresholdOfScreenWidth = 0.02f;
constexpr double kDoubleClickSeconds = 0.35;
constexpr double kTooltipSeconds = 1;

// Calls the message on each active handler of the object, and does nothing for a null target. The
// arguments are not forwarded, since several handlers may receive the same ones.
template <class... Params, class... Args>
void Send(SceneObject* target, void (PointerHandler::*message)(Params...), Args&&... args) {
  if (!target) return;
  // Goes through a copy, because a handler may change the object's components during the loop.
  for (Component* component : std::vector(target->components())) {
    auto* handler = dynamic_cast<PointerHandler*>(component);
    if (handler && component->isActiveAndEnabled()) Guarded([&] { (handler->*message)(args...); });
  }
}

// The search starts at the object itself, so a container that is hit directly is its own
// container.
SceneObject* ContainerOf(SceneObject* object) {
  for (; object; object = object->parent()) {
    for (const PointerHandler* handler : object->GetAll<PointerHandler>()) {
      if (handler->isDragContainer()) return object;
    }
  }
  return nullptr;
}

// Turns the reported presses and movements into the events of PointerHandler.
class Dispatcher : public Object {
 public:
  struct Pointer {
    Vec2 position, pressedAt;
    Ref<SceneObject> pressed, container, draggedOver;
    bool down = false;
    bool dragging = false;

    SceneObject* dragTarget() const { return container ? container : pressed; }
  };

  Dispatcher() { Application::On(Phase::Input).Add({this, &Dispatcher::HandOut}); }

  void Press(Vec2 point, int id) {
    // A second press without a release in between ends the first one without a click.
    if (pointers[id].down) Lift(pointers[id], false);
    currentPosition = point;
    SceneObject* target = TargetAt(point);
    Pointer& pointer = pointers[id] = {point, point, target, ContainerOf(target), nullptr, true};
    if (selected != target) {
      // The selection changes before the handlers run, so one that asks for the focus gets the new
      // object. Pressing nothing deselects.
      Send(std::exchange(selected, target), &PointerHandler::OnSelect, false);
      Send(target, &PointerHandler::OnSelect, true);
    }
    SendPress(pointer, true);
  }

  void Move(Vec2 point, int id) {
    Pointer& pointer = pointers[id];
    Vec2 delta = point - std::exchange(pointer.position, point);
    currentPosition = point;
    if (!pointer.down) return Hover(TargetAt(point));
    if (delta == Vec2()) return;
    if (!pointer.dragging) {
      delta = point - pointer.pressedAt;
      // On a screen 1000 pixels wide, a drag starts at 20 pixels from the press. The first OnDrag
      // then carries the whole way from there, so that no movement is lost.
      if (glm::length(delta) < Screen::size().x * kDragThresholdOfScreenWidth) return;
      pointer.dragging = true;
      if (pointer.dragTarget() != pointer.pressed) {
        // The container takes the drag over, so the pressed object is let go and forgotten, and
        // the release cannot click it.
        Send(std::exchange(pointer.pressed, nullptr), &PointerHandler::OnPress, false);
      }
      Send(pointer.dragTarget(), &PointerHandler::OnDragStart);
    }
    Send(pointer.dragTarget(), &PointerHandler::OnDrag, delta);
    SceneObject* dragged = pointer.dragTarget();
    SceneObject* under = TargetAt(point);
    if (dragged && under != pointer.draggedOver) {
      Send(std::exchange(pointer.draggedOver, under), &PointerHandler::OnDragOut, *dragged);
      Send(under, &PointerHandler::OnDragOver, *dragged);
    }
  }

  void Release(Vec2 point, int id) {
    if (!pointers[id].down) return;
    // The last stretch still counts as movement, and may itself start a drag, before the pointer
    // is lifted.
    Move(point, id);
    Lift(pointers[id], true);
  }

  void Cancel() {
    for (auto& entry : pointers) {
      if (entry.second.down) Lift(entry.second, false);
    }
    Hover(nullptr);
  }

  void Scroll(Vec2 point, float delta) {
    SceneObject* target = TargetAt(point);
    SceneObject* container = ContainerOf(target);
    Send(container ? container : target, &PointerHandler::OnScroll, delta);
  }

  void PressKey(Key key) {
    std::erase_if(backKeyCaptors, [](const Callback<>& captor) { return !captor; });
    // A captured back key ends here: WasPressed does not report it and the focus does not get it.
    // The handler is called through a copy, as it may add a captor itself and so move the vector's
    // elements.
    if (key == Key::Back && !backKeyCaptors.empty()) return Callback<>(backKeyCaptors.back())();
    keysOfThisFrame.push_back(key);
    Send(focus(), &PointerHandler::OnKey, key);
    if (key == Key::Submit) Send(focus(), &PointerHandler::OnSubmit);
  }

  SceneObject* focus() const { return selected ? selected : fallThrough; }

  std::vector<std::function<void()>> queue;
  // Entries stay after the release, and a map does not move them when others are added, so
  // references to a Pointer hold while handlers run.
  std::map<int, Pointer> pointers;
  std::vector<Key> keysOfThisFrame;
  std::vector<Callback<>> backKeyCaptors;
  Ref<SceneObject> fallThrough;
  Vec2 currentPosition;

 private:
  void HandOut() {
    keysOfThisFrame.clear();
    // Reports made by the handlers go into the emptied queue and wait for the next frame.
    for (const auto& report : std::exchange(queue, {})) Guarded(report);
    if (hovered && !tooltipShown && Time::unscaledTime() >= hoveredSince + kTooltipSeconds) {
      tooltipShown = true;
      Send(hovered, &PointerHandler::OnTooltip, true);
    }
  }

  SceneObject* TargetAt(Vec2 point) const {
    SceneObject* hit = Input::HitTest(point);
    return hit ? hit : fallThrough.get();
  }

  static void SendPress(const Pointer& pointer, bool isPressed) {
    // A container that was pressed itself hears the press once, not twice.
    if (pointer.container != pointer.pressed.get()) {
      Send(pointer.container, &PointerHandler::OnPress, isPressed);
    }
    Send(pointer.pressed, &PointerHandler::OnPress, isPressed);
  }

  // Sends the end of the drag, the release, the drop and the click in this order. Without
  // mayClick, the last two are left out.
  void Lift(Pointer& pointer, bool mayClick) {
    pointer.down = false;
    // Asked again now, so that a blocker that came up during the press swallows the click.
    SceneObject* under = mayClick ? TargetAt(pointer.position) : nullptr;
    if (pointer.dragging) Send(pointer.dragTarget(), &PointerHandler::OnDragEnd);
    SendPress(pointer, false);
    if (!under) return;
    SceneObject* dragged = pointer.dragging ? pointer.dragTarget() : nullptr;
    if (dragged && dragged != under) Send(under, &PointerHandler::OnDrop, *dragged);
    // A drag that a container took rules the click out. Without a container, an object that was
    // dragged and is still under the pointer gets its click.
    if (under == pointer.pressed && !(pointer.dragging && pointer.container)) Click(*under);
  }

  void Click(SceneObject& target) {
    const bool isDouble =
        lastClicked == &target && Time::unscaledTime() - lastClickTime < kDoubleClickSeconds;
    // A double click forgets its target, so three quick clicks give one double click and the third
    // starts a new pair.
    lastClicked = isDouble ? nullptr : &target;
    lastClickTime = Time::unscaledTime();
    Send(&target, &PointerHandler::OnClick);
    if (isDouble) Send(&target, &PointerHandler::OnDoubleClick);
  }

  void Hover(SceneObject* target) {
    // Any movement restarts the wait for the tooltip and hides one that is shown, even if the
    // pointer stays on the same object.
    hoveredSince = Time::unscaledTime();
    if (std::exchange(tooltipShown, false)) Send(hovered, &PointerHandler::OnTooltip, false);
    if (hovered == target) return;
    Send(std::exchange(hovered, target), &PointerHandler::OnHover, false);
    Send(target, &PointerHandler::OnHover, true);
  }

  Ref<SceneObject> selected, hovered, lastClicked;
  double lastClickTime = 0;
  double hoveredSince = 0;
  bool tooltipShown = false;
};

Dispatcher& TheDispatcher() { return PerRun<Dispatcher>(); }

void Report(std::function<void()> report) { TheDispatcher().queue.push_back(std::move(report)); }

}  // namespace

void Input::Press(Vec2 point, int pointer) {
  Report([=] { TheDispatcher().Press(point, pointer); });
}

void Input::Move(Vec2 point, int pointer) {
  Report([=] { TheDispatcher().Move(point, pointer); });
}

void Input::Release(Vec2 point, int pointer) {
  Report([=] { TheDispatcher().Release(point, pointer); });
}

void Input::CancelPointers() {
  Report([] { TheDispatcher().Cancel(); });
}

void Input::Scroll(Vec2 point, float delta) {
  Report([=] { TheDispatcher().Scroll(point, delta); });
}

void Input::PressKey(Key key) {
  Report([=] { TheDispatcher().PressKey(key); });
}

void Input::TypeText(std::string text) {
  Report(
      [text = std::move(text)] { Send(TheDispatcher().focus(), &PointerHandler::OnInput, text); });
}

bool Input::WasPressed(Key key) {
  const std::vector<Key>& keys = TheDispatcher().keysOfThisFrame;
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void Input::CaptureBackKey(Callback<> handler) {
  TheDispatcher().backKeyCaptors.push_back(std::move(handler));
}

int Input::pointerCount() {
  int count = 0;
  // Adds 1 for a pointer that is down and 0 for one whose entry merely remains.
  for (const auto& entry : TheDispatcher().pointers) count += entry.second.down;
  return count;
}

Vec2 Input::PointerPosition(int pointer) { return TheDispatcher().pointers[pointer].position; }
Vec2 Input::currentPosition() { return TheDispatcher().currentPosition; }
void Input::SetFallThrough(SceneObject* receiver) { TheDispatcher().fallThrough = receiver; }

}  // namespace engine
