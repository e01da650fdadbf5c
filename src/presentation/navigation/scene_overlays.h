#pragma once

#include <string>

#include "core/timing/task.h"
#include "engine/tween/tweener.h"
#include "engine/ui/label.h"

namespace Jorvu {

class AnimationEndListener;

enum class LoadingState { Opening, Opened, Closing, Closed };

// What covers a scene while it loads. This base has no look and reaches each state at once.
class LoadingControllerBase : public engine::Component {
 public:
  LoadingState state() const { return current; }
  virtual void Init(LoadingState state, engine::Callback<> callback);

 protected:
  LoadingState current = LoadingState::Opening;
};

// A loading overlay that opens and closes with a tweener. A new Init replaces a pending callback.
class LoadingController : public LoadingControllerBase {
 public:
  void Init(LoadingState state, engine::Callback<> callback) override;

  engine::Ref<engine::Tweener> animMask;
  engine::Ref<engine::Widget> widLoading;

 protected:
  void OnCreate() override;

 private:
  void Complete();

  engine::Callback<> pending;
};

// The passage between two scenes. This base only lets its time pass. A new Enter or Exit replaces a
// pending callback.
class TranstionControllerBase : public engine::Component {
 public:
  virtual void ToggleVisible(bool visible) { object().SetActive(visible); }
  virtual void Enter(engine::Callback<> callback) { Wait(enterDuration, std::move(callback)); }
  virtual void Exit(engine::Callback<> callback) { Wait(exitDuration, std::move(callback)); }

  float enterDuration = 1;
  float exitDuration = 0.3f;

 protected:
  void Finish() { onFinished.CallOnce(); }

  engine::Callback<> onFinished;

 private:
  void Wait(float seconds, engine::Callback<> callback);

  Task waiting;
};

// Fades the screen to black and back.
class TranstionController : public TranstionControllerBase {
 public:
  void ToggleVisible(bool visible) override;
  void Enter(engine::Callback<> callback) override;
  void Exit(engine::Callback<> callback) override;

  engine::Ref<engine::TweenColor> tweenColor;

 protected:
  void OnCreate() override;

 private:
  void Fade(float fromAlpha, float seconds, engine::Callback<> callback);
};

// A short message on the navigator's toast layer. This base stays until it is stopped.
class ToastMessage : public engine::Component {
 public:
  // A message that begins with "@" is a key of the language table.
  virtual void SetMessage(const std::string& message);
  virtual void Show(engine::Callback<> callback) { onEnded = std::move(callback); }
  // A stopped toast never calls back.
  virtual void Stop() { onEnded = {}; }

  engine::Ref<engine::Label> lblMessage;
  // How far it pushes the older toasts down.
  float height = 100;

 protected:
  engine::Callback<> onEnded;
};

// A toast that lasts as long as its clip.
class ToastMessageAnim : public ToastMessage {
 public:
  void Show(engine::Callback<> callback) override;
  void Stop() override;

  engine::Ref<AnimationEndListener> anim;
  engine::Vec3 pos;

 private:
  Task delayCall;
};

}  // namespace Jorvu
