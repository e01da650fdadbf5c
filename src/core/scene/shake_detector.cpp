/*
 * Compares acceleration readings with a running average and raises an event when the two lie far
 * apart. OnFirstFrame turns the public settings into a filter factor and a squared threshold,
 * which OnFrame then uses.
 */
#include "core/scene/shake_detector.h"

#include <glm/geometric.hpp>

#include "engine/base/format.h"
#include "engine/base/time.h"
#include "engine/device/accelerometer.h"

namespace Jorvu {
namespace {

struct ShakeListeners : engine::Event<> {};

std::string VectorText(engine::Vec3 v) {
  return engine::Format("({0:F1}, {1:F1}, {2:F1})", v.x, v.y, v.z);
}

}  // namespace

engine::Event<>& ShakeDetector::onShakeDetected() { return engine::PerRun<ShakeListeners>(); }

std::string ShakeDetector::ToString() const {
  return engine::Format("[ShakeDetector]\n  lowPassValue={0}\n  deltaAcceleration={1}",
                        VectorText(lowPassValue), VectorText(deltaAcceleration));
}

void ShakeDetector::OnFirstFrame() {
  lowPassFilterFactor = engine::Clamp01(accelerometerUpdateInterval / lowPassKernelWidthInSeconds);
  detectionThreshold = shakeDetectionThreshold * shakeDetectionThreshold;
  // Starting from a real reading keeps a steady pull such as gravity from counting as a shake on
  // the first frame.
  lowPassValue = engine::Accelerometer::acceleration();
}

void ShakeDetector::OnFrame() {
  // The average stands still too while this runs down.
  if (quietTimeLeft > 0) {
    quietTimeLeft -= engine::Time::deltaTime();
    return;
  }
  const engine::Vec3 acceleration = engine::Accelerometer::acceleration();
  lowPassValue = engine::Lerp(lowPassValue, acceleration, lowPassFilterFactor);
  // With the default factor of 1/60 a jump of 2 leaves about 1.97, just short of the threshold.
  deltaAcceleration = acceleration - lowPassValue;
  if (glm::dot(deltaAcceleration, deltaAcceleration) >= detectionThreshold) {
    quietTimeLeft = repeatDelay;
    onShakeDetected()();
  }
}

}  // namespace Jorvu
