#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/callback.h"
#include "engine/device/device_screen.h"
#include "engine/device/late_replies.h"

namespace engine {

enum class AdFormat { Rewarded, Interstitial };

struct AdRequest {
  std::map<std::string, std::string> extras;
};

// One full-screen advert: loaded once, shown once. Its events come in later frames, and end with
// the object.
class FullScreenAd : public Object {
 public:
  FullScreenAd(AdFormat format, std::string unitId) : format(format), unitId(std::move(unitId)) {}

  // Fails without a unit id.
  void Load(AdRequest adRequest);
  bool isLoaded() const { return loaded; }
  void Show();

  const AdFormat format;
  const std::string unitId;
  Callback<> onLoaded, onFailedToLoad, onOpening, onFailedToShow, onEarnedReward, onClosed;

 private:
  bool loaded = false;
};

// Stands in for a phone's ad service. It contacts nobody: every advert is the game's own house
// advert, which runs for five seconds and earns its reward only when it is not closed early.
class AdNetwork : public Object {
 public:
  static constexpr float kAdvertSeconds = 5;
  static constexpr int kPartnerCount = 5;
  // The wording of the consent question that the partners count as current.
  static constexpr const char* kConsentMessageVersion = "1";

  // How the service behaves; tests make it worse.
  struct Conditions {
    double loadSeconds = 0.25;
    bool failToLoad = false;
    bool failToShow = false;
    // When set, the reward is reported this long after the close, and not before it.
    std::optional<double> lateRewardSeconds;
  };

  struct AdapterStatus {
    std::string name;
    bool ready;
  };

  // What one of the mediated partner networks, counted from 0, was told.
  struct PartnerConsent {
    int partner;
    std::map<std::string, std::string> settings;
  };

  static AdNetwork& instance();
  AdNetwork();

  void Start(Callback<const std::vector<AdapterStatus>&> onStarted);
  std::vector<AdapterStatus> adapters() const;
  // Replaces what that partner was told before.
  void SetPartnerConsent(PartnerConsent consent);
  // In the order they were told.
  const std::vector<PartnerConsent>& partnerConsents() const { return consents; }
  void OpenTestSuite();

  // Of the advert on the screen.
  float secondsLeft() const { return remaining; }
  bool isRewardOnOffer() const { return showing && showing->format == AdFormat::Rewarded; }

  // How many loads were asked for, and the latest one's request.
  int loadCount() const { return loads; }
  const AdRequest& lastRequest() const { return request; }

  Conditions conditions;
  // Whether an advert waits while the application is in the background.
  bool pauseInBackground = false;

 private:
  friend class FullScreenAd;

  bool Present(FullScreenAd& ad);
  void RunAdvert();
  void FinishAdvert(bool watched);
  double AdvertClock() const;

  LateReplies replies;
  DeviceScreen advertScreen;
  DeviceScreen testSuiteScreen;
  bool started = false;
  std::vector<PartnerConsent> consents;
  int loads = 0;
  AdRequest request;
  Ref<FullScreenAd> showing;
  double endTime = 0;
  float remaining = kAdvertSeconds;
};

}  // namespace engine
