#pragma once

#include <optional>
#include <string>

#include "core/timing/task.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/video/video_player.h"
#include "game_services/analytic_names.h"
#include "services/promotion/promotion_control.h"
#include "storage/messaging/relay.h"

namespace Jorvu {
class UIPanelController;
}

// Advertises one of the maker's other apps with a looping video. It starts when its panel has
// opened, and stays switched off unless a video really plays.
class WidgetCrossPromotion : public engine::Component {
 public:
  using Location = AnalyticHelper::CrossPromotionLocations;
  enum class MediaType { video, image };

  // Counts the opening, fetches the catalogue and, if the count allows, shows an entry.
  void AutoStart();
  // The callback gets whether there is a catalogue. A call during a fetch is ignored.
  void Init(const std::string& where, engine::Callback<bool> onLoad);
  void Init(Location where, engine::Callback<bool> onLoad) {
    Init(ToString(where), std::move(onLoad));
  }
  // The callback gets whether a video plays; it is not called when the download fails.
  void Show(engine::Callback<bool> onShow = {}, bool useLastData = false);
  void Hide();
  void Click();
  void OnClick_Open();
  // Draws another entry, without showing it.
  void ResetVideo();
  void StopVideo();
  void DestroyWithScene() { object().Destroy(); }
  // Told whether the automatic start led to a video.
  Jorvu::RelayLink<bool>& onInitialized() { return initialized.link(); }

  bool autoStart = true;
  // Reports the panel's type as the location, instead of `location`.
  bool usePanelName = true;
  Location location = Location::title;
  // Blocks taps while the catalogue is fetched.
  bool useBlockerPanel = false;
  // An image entry is only marked visible; nothing shows it.
  MediaType type = MediaType::video;
  engine::Ref<engine::Label> lblTitle;
  engine::Ref<engine::Button> btnOpen;
  engine::Ref<engine::VideoPlayer> video;
  engine::Ref<engine::TextureWidget> texVideo;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnStarted();
  void Block(bool isOn);
  void PlayVideo(const engine::Callback<bool>& onDone);
  engine::Routine DownloadVideo(engine::Callback<bool> onDone);
  bool PlayCachedVideo();
  std::string VideoCacheFile() const;
  void ToggleContents(bool shown);

  engine::Ref<Jorvu::UIPanelController> panel;
  std::string currentLocation;
  std::optional<Jorvu::PromotionInfo> data;
  bool isWatingData = false, isFetchedData = false, isWatingMedia = false, hasMedia = false;
  bool visible = false;
  // Set while the widget switches itself on, which is no reason to show it once more.
  bool revealing = false;
  Jorvu::Task download;
  Jorvu::Relay<bool> initialized;
};

// The widget in a frame of 288 x 232.
WidgetCrossPromotion& AddCrossPromotion(engine::SceneObject& parent, engine::Vec2 position,
                                        WidgetCrossPromotion::Location location);
