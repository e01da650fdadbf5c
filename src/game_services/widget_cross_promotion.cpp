/*
 * Plays a promotional video for another app and opens that app's page on a tap. The automatic path
 * runs from AutoStart through Init, which fetches the catalogue, to OnStarted, which checks the
 * opening count and calls Show. Show draws an entry, and PlayVideo takes its clip from the cache
 * or downloads it first. The flags for waiting and fetched data keep these asynchronous steps from
 * overlapping, and the object becomes active only once the player has a source.
 */
#include "game_services/widget_cross_promotion.h"

#include <stdexcept>

#include "game_data/game_data.h"
#include "game_data/tables/game_settings.h"
#include "game_services/analytic_helper.h"
#include "presentation/navigation/navigation_controller.h"
#include "services/analytics/analytic_control.h"
#include "services/http/request_util.h"
#include "storage/convert/convert_util.h"
#include "storage/device/device_util.h"
#include "storage/files/asset_providers.h"

using namespace Jorvu;

namespace {

// All locations count their openings together.
constexpr const char* kCounter = "common";

}  // namespace

void WidgetCrossPromotion::OnCreate() {
  btnOpen->onClick.Add({this, &WidgetCrossPromotion::OnClick_Open});
  ToggleContents(false);
  object().SetActive(false);
  if (!autoStart) return;
  panel = object().GetInParents<UIPanelController>();
  // Without a panel, or with one already open, the start is immediate; otherwise it waits for the
  // panel's onStart.
  if (!panel || panel->isOpened()) return AutoStart();
  panel->onStart.Add({this, &WidgetCrossPromotion::AutoStart});
}

void WidgetCrossPromotion::OnEnable() {
  // Being switched on again resumes the same entry. PlayCachedVideo also switches the object on,
  // and without the revealing test that would lead back into Show.
  if (visible && !revealing) Show({}, true);
}

void WidgetCrossPromotion::OnDestroy() {
  // The fetch's answer will not reach a destroyed widget, so its hold on the blocker ends here.
  if (isWatingData) Block(false);
  if (type == MediaType::video) StopVideo();
}

void WidgetCrossPromotion::AutoStart() {
  // Counted before the fetch, so an opening counts even when no catalogue arrives.
  GameData::instance().IncrCrossPromotionCount(kCounter);
  Init(usePanelName && panel ? panel->GetPanelType() : ToString(location),
       {this, &WidgetCrossPromotion::OnStarted});
}

void WidgetCrossPromotion::Block(bool isOn) {
  UINavigationController* navigator = UINavigationController::instance();
  if (useBlockerPanel && navigator)
    navigator->ToggleBlockerPanel(isOn, object().GetInParents<UIPanelController>());
}

void WidgetCrossPromotion::Init(const std::string& where, engine::Callback<bool> onLoad) {
  if (isWatingData) return;
  currentLocation = where;
  // A successful fetch serves all later calls; after a failed one this flag stays false and the
  // next call tries again.
  if (isFetchedData) return onLoad(PromotionControl::hasData());
  isWatingData = true;
  Block(true);
  PromotionControl::CheckData(GameSettings::instance().crossPromotionDataUrl(),
                              {this, [this, onLoad](bool success) {
                                 // The blocker and the flags are settled before onLoad runs, so
                                 // the callback may call Init again.
                                 Block(false);
                                 isFetchedData = success;
                                 isWatingData = false;
                                 onLoad(success);
                               }});
}

void WidgetCrossPromotion::OnStarted() {
  // The panel may have begun to close while the catalogue was being fetched.
  if ((panel && panel->willDispose()) || !UINavigationController::instance()) return;
  if (!GameData::instance().CanShowCrossPromotion(kCounter)) return;
  Show({this, [this](bool plays) {
          // Only a video that plays uses up the count; otherwise the next opening may try again.
          if (plays) GameData::instance().ResetCrossPromotionCount(kCounter);
          initialized.Dispatch(plays);
        }});
}

void WidgetCrossPromotion::Show(engine::Callback<bool> onShow, bool useLastData) {
  visible = true;
  // An image entry returns without calling onShow, so no automatic start is announced for it
  // either.
  if (type == MediaType::image) return;
  if (!useLastData) ResetVideo();
  PlayVideo({this, [this, onShow](bool plays) {
               if (plays) {
                 engine::Log::Info(engine::Format(
                     "    [WidgetCrossPromotion] Show:: onFetched:: success={0} , {1}", true,
                     data->appName));
                 if (lblTitle) lblTitle->SetText(data->appName);
                 AnalyticHelper::ReportCrossPromotionView(currentLocation, data->appBundleId);
               }
               onShow(plays);
             }});
}

void WidgetCrossPromotion::ResetVideo() {
  // The download must stop before the entry changes: DownloadVideo names its file from data after
  // the wait, so old bytes could land under the new entry's name.
  download.Stop();
  isWatingMedia = hasMedia = false;
  data = PromotionControl::Get(false);
  ToggleContents(false);
}

// Hashes the last part of the clip's address, so "clips/a.mp4" is stored under the hash of
// "a.mp4". Without a slash, npos + 1 wraps to 0 and the whole text is hashed. It needs an entry in
// data.
std::string WidgetCrossPromotion::VideoCacheFile() const {
  return ConvertUtil::MD5(data->vidClip.substr(data->vidClip.rfind('/') + 1)) + ".mp4";
}

void WidgetCrossPromotion::PlayVideo(const engine::Callback<bool>& onDone) {
  if (!PromotionControl::hasData() || !data) return onDone(false);
  // A call during a download is dropped, and its onDone is never called.
  if (isWatingMedia) return;
  if (hasMedia || PersistentAssetProvider::impl().IsExists(VideoCacheFile()))
    return onDone(PlayCachedVideo());
  isWatingMedia = true;
  download = Task(*this, DownloadVideo(onDone));
}

engine::Routine WidgetCrossPromotion::DownloadVideo(engine::Callback<bool> onDone) {
  const Download clip = RequestUtil::ByteAsync(data->vidClip, lifeline());
  co_yield clip.Completion();
  try {
    // Result is read inside the try because a failed download surfaces here as an exception.
    if (clip.Result().empty()) co_return onDone(false);
  } catch (const std::runtime_error& error) {
    engine::Log::Warning(std::string("[WidgetCrossPromotion] DownloadVideo:: ") + error.what());
    co_return;
  }
  // The player opens its source by path, so the file must be written first; later shows of this
  // clip then skip the download.
  PersistentAssetProvider::impl().WriteBytes(VideoCacheFile(), clip.Result());
  isWatingMedia = false;
  onDone(PlayCachedVideo());
}

bool WidgetCrossPromotion::PlayCachedVideo() {
  // The source is set once per entry: hasMedia stays true until ResetVideo clears it.
  hasMedia =
      hasMedia || video->SetSource(PersistentAssetProvider::impl().GetRealPath(VideoCacheFile()));
  revealing = true;
  object().SetActive(hasMedia);
  revealing = false;
  ToggleContents(hasMedia);
  video->Play();
  return hasMedia;
}

void WidgetCrossPromotion::Hide() {
  // Cleared so that OnEnable does not bring the video back. The entry and its source remain, so
  // Show with useLastData can resume them.
  visible = false;
  if (type == MediaType::video) StopVideo();
}

void WidgetCrossPromotion::StopVideo() {
  if (video) video->Pause();
  ToggleContents(false);
}

void WidgetCrossPromotion::ToggleContents(bool shown) {
  if (texVideo) texVideo->object().SetActive(shown);
  if (lblTitle && !shown) lblTitle->SetText({});
}

void WidgetCrossPromotion::Click() {
  // Click counts only while a video is on show; the button's own handler needs no more than an
  // entry.
  if (visible && hasMedia) OnClick_Open();
}

void WidgetCrossPromotion::OnClick_Open() {
  if (!data) return;
  AnalyticHelper::ReportCrossPromotionClick(currentLocation, data->appBundleId);
  // The store id takes precedence, and the link serves only entries without one.
  AnalyticControl::TrackPromotionClickDownload(data->appId.empty() ? data->appLink : data->appId);
  if (!data->appId.empty()) return DeviceUtil::OpenMarket(data->appId);
  // The link comes from the network, so it may only lead to a web page.
  if (data->appLink.starts_with("http://") || data->appLink.starts_with("https://"))
    DeviceUtil::OpenUrl(data->appLink);
}
