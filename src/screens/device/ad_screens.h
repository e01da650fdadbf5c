#pragma once

#include "engine/ui/label.h"
#include "screens/device/device_overlay.h"

// The house advert. The ad network keeps the time and takes the screen down when it is up; this
// only shows the countdown.
class AdvertScreen : public DeviceOverlay {
 public:
  engine::Ref<engine::Label> lblCountdown;
  engine::Ref<engine::ProgressBar> barWatched;
  // Says that closing early forfeits the reward.
  engine::Ref<engine::SceneObject> widRewardHint;

 protected:
  void OnFrame() override { Refresh(); }
  void Refresh() override;
};

// For developers: the state of each of the ad network's adapters, and what its partners were told.
class AdTestSuiteScreen : public DeviceOverlay {
 public:
  engine::Ref<engine::Label> lblReport;

 protected:
  void Refresh() override;
};

void BuildAdvertScreen(engine::SceneObject& root);
void BuildAdTestSuiteScreen(engine::SceneObject& root);
