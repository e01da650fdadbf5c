#include "services/notifications/local_notification_control.h"

#include <algorithm>

#include "engine/device/notifications.h"
#include "storage/device/device_util.h"
#include "storage/time/time_util.h"

namespace Jorvu {

int NotificationData::fireSeceonds() const {
  const DateTime now = DateTime::UtcNow();
  return TimeUtil::GetRemain(fireDate + (now - now.ToLocalTime()));
}

void LocalNotificationServiceAos::ScheduleNotification(
    const std::vector<NotificationData>& entries) {
  if (!inited) return;
  int id = 0;
  for (const NotificationData& entry : entries) {
    engine::Notifications::SetNotification({.id = id++,
                                            .delayMs = int64_t{entry.fireSeceonds()} * 1000,
                                            .title = entry.title,
                                            .message = entry.message,
                                            .ticker = entry.message,
                                            .sound = true,
                                            .vibrate = true,
                                            .lights = true,
                                            .smallIcon = entry.icon,
                                            .color = ToInt({255, 68, 68, 255}),
                                            .packageId = DeviceUtil::GetApplicationID(),
                                            .channel = "default"});
  }
}

void LocalNotificationServiceAos::CancelAllNotification() {
  if (inited) engine::Notifications::ClearShowingNotifications();
}

void LocalNotificationControl::Init() {
  if (isInited()) return;
  impl = std::make_unique<LocalNotificationServiceAos>();
  impl->Init();
}

void LocalNotificationControl::OnApplicationPause(bool isPause) {
  if (impl) impl->CancelAllNotification();
  if (!isPause) return;
  std::erase_if(dataList, [](const NotificationData& entry) { return entry.fireSeceonds() <= 0; });
  std::stable_sort(
      dataList.begin(), dataList.end(),
      [](const NotificationData& a, const NotificationData& b) { return a.fireDate < b.fireDate; });
  if (impl && !dataList.empty()) impl->ScheduleNotification(dataList);
}

}  // namespace Jorvu
