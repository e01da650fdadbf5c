#pragma once

#include "engine/scene/component.h"

namespace Jorvu {

// Whatever answers the back key: a panel or a scene.
class IBackButtonTarget {
 public:
  virtual ~IBackButtonTarget() = default;
  virtual bool CanGoBack() = 0;
  virtual void GoBack() = 0;
};

// Passes the back key to its target, unless the scene is changing or its top panel closing.
class BackButtonController : public engine::Component {
 public:
  void Init(engine::Ref<IBackButtonTarget> target) { backButtonTarget = std::move(target); }

 protected:
  void OnFrame() override;

 private:
  engine::Ref<IBackButtonTarget> backButtonTarget;
};

}  // namespace Jorvu
