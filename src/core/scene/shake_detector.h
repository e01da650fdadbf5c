#pragma once

#include <string>

#include "core/scene/singletons.h"
#include "engine/base/callback.h"
#include "engine/base/math.h"

namespace Jorvu {

// Reports a shake of the device: an acceleration far from its recent average. The detector goes
// with its scene, and takes the listeners with it.
class ShakeDetector : public SingletonMB2<ShakeDetector> {
 public:
  static engine::Event<>& onShakeDetected();

  std::string ToString() const;

  // The first three are read once, before the first frame.
  float accelerometerUpdateInterval = 1.0f / 60;
  float lowPassKernelWidthInSeconds = 1;
  float shakeDetectionThreshold = 2;
  // Seconds of game time after a shake in which none is reported.
  float repeatDelay = 1.4f;

 private:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override { onShakeDetected().Clear(); }

  float lowPassFilterFactor = 0;
  float detectionThreshold = 0;
  engine::Vec3 lowPassValue;
  engine::Vec3 deltaAcceleration;
  float quietTimeLeft = 0;
};

}  // namespace Jorvu
