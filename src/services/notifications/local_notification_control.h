#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/scene/singletons.h"
#include "storage/time/date_time.h"

namespace Jorvu {

struct NotificationData {
  // From now until fireDate; negative once that is past.
  int fireSeceonds() const;

  std::string title, message;
  // The name of the small icon.
  std::string icon;
  // In local time.
  DateTime fireDate;
};

// A device's notification service. This base has none.
class LocalNotificationServiceImpl {
 public:
  virtual ~LocalNotificationServiceImpl() = default;
  virtual bool isInited() const { return false; }
  virtual void SetInited(bool /*value*/) {}
  virtual void Init() {}
  virtual void ScheduleNotification(const std::vector<NotificationData>& /*entries*/) {}
  virtual void CancelAllNotification() {}
};

// The service over the engine's notifications. It does nothing before its Init.
class LocalNotificationServiceAos : public LocalNotificationServiceImpl {
 public:
  enum class NotificationExecuteMode { Inexact = 0, Exact = 1, ExactAndAllowWhileIdle = 2 };

  // 0xRRGGBB.
  static int ToInt(engine::Pixel color) { return color.r << 16 | color.g << 8 | color.b; }

  bool isInited() const override { return inited; }
  void SetInited(bool value) override { inited = value; }
  void Init() override { SetInited(true); }
  // An entry's id is its place in the list.
  void ScheduleNotification(const std::vector<NotificationData>& entries) override;
  // Clears the ones that are showing.
  void CancelAllNotification() override;

 private:
  bool inited = false;
};

// Keeps a queue of notifications and hands it to the device, soonest first, each time the
// application pauses.
class LocalNotificationControl : public SingletonMB<LocalNotificationControl> {
 public:
  using NotificationData = Jorvu::NotificationData;

  void Init();
  bool isInited() const { return impl && impl->isInited(); }
  void AddNotificationData(NotificationData data) { dataList.push_back(std::move(data)); }

 protected:
  void OnApplicationPause(bool isPause) override;

 private:
  std::unique_ptr<LocalNotificationServiceImpl> impl;
  std::vector<NotificationData> dataList;
};

}  // namespace Jorvu
