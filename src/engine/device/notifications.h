#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Stands in for a phone's local notifications. It keeps what was scheduled for as long as the game
// runs, paused or not, and shows what falls due through the desktop's notification service where
// there is one.
namespace engine::Notifications {

struct Notification {
  // A new notification replaces a scheduled one of the same id.
  int id = 0;
  int64_t delayMs = 0;
  std::string title, message, ticker;
  bool sound = false;
  std::string soundName;
  bool vibrate = false, lights = false;
  std::string largeIcon, smallIcon;
  // 0xRRGGBB.
  int color = 0;
  std::string packageId, channel;
};

void SetNotification(Notification notification);
// Forgets those that have fallen due. The desktop takes its own bubbles down after a while.
void ClearShowingNotifications();

// In the order they were set, and fell due.
std::vector<Notification> scheduled();
const std::vector<Notification>& showing();

}  // namespace engine::Notifications
