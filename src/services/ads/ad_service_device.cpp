/*
 * Starts the device's ad network and readies the two ad slots that run on it. Init gives the slots
 * their ids, settles consent, starts the network and then, if asked, has both slots load. The
 * network's answer comes back through OnNetworkStarted, which logs the adapters and releases the
 * callers waiting for initialisation. A new consent is stored by the base and, in a GDPR country,
 * told to five partners, each under its own keys.
 */
#include "services/ads/ad_service_device.h"

#include <cctype>

#include "storage/convert/convert_util.h"
#include "storage/device/device_util.h"

namespace Jorvu {
namespace {

using engine::AdNetwork;

// A format without an id fails its loads.
std::string UnitId(const AdServiceImpl::Options& options, const std::string& format) {
  const auto found = options.find(format);
  return found == options.end() ? "" : found->second;
}

}  // namespace

void AdServiceDevice::SetGDPRConsent(bool confirm) {
  AdServiceImpl::SetGDPRConsent(confirm);
  if (!DeviceUtil::IsGDPRCountry()) return;
  AdNetwork& network = AdNetwork::instance();
  const std::string flag = confirm ? "true" : "false";
  network.SetPartnerConsent({0, {{"gdprApplies", "true"}, {"consentString", confirm ? "1" : "0"}}});
  network.SetPartnerConsent({1, {{"hasUserConsent", flag}}});
  network.SetPartnerConsent({2, {{"consent", flag}}});
  network.SetPartnerConsent({3, {{"gdprConsent", flag}}});
  network.SetPartnerConsent({4,
                             {{"status", confirm ? "accepted" : "denied"},
                              {"messageVersion", AdNetwork::kConsentMessageVersion}}});
}

void AdServiceDevice::Init(const Options& options, bool checkGDPRConsent, bool autoFetch,
                           Result onStarted) {
  interstitial.unitId = UnitId(options, "INTERSTITIAL");
  video.unitId = UnitId(options, "VIDEO");
  // Listens before Start, so an answer that comes at once still reaches it.
  if (onStarted) onInitialized().AddListener(std::move(onStarted));
  if (DeviceUtil::IsGDPRCountry() && !checkGDPRConsent) SetGDPRConsent(true);
  AdNetwork::instance().pauseInBackground = true;
  AdNetwork::instance().Start({this, &AdServiceDevice::OnNetworkStarted});
  // Set before FetchAll, as a slot's Fetch does nothing until isInited() is true.
  inited = true;
  if (autoFetch) FetchAll();
}

void AdServiceDevice::OnNetworkStarted(const std::vector<AdNetwork::AdapterStatus>& adapters) {
  for (const AdNetwork::AdapterStatus& adapter : adapters) {
    engine::Log::Info("[JORVU::AdServiceDevice] ++ Init:: Adapter(" + adapter.name +
                      (adapter.ready ? ") is initialized" : ") not ready"));
  }
  RaiseInitialized();
}

void AdServiceDevice::OpenTestSuite() { AdNetwork::instance().OpenTestSuite(); }

// Worked out on the first call and then kept, with the letters raised: "9af" becomes "9AF".
const std::string& AdServiceDevice::GetTestDeviceId() {
  if (deviceId.empty()) {
    deviceId = ConvertUtil::MD5Sum(DeviceUtil::GetUniqueIdentifier());
    for (char& digit : deviceId) digit = static_cast<char>(std::toupper(digit));
  }
  return deviceId;
}

}  // namespace Jorvu
