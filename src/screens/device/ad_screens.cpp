/*
 * Fills the two ad overlays from the ad network's current state and keeps none of its own. The
 * advert redraws on each frame, so its countdown follows the network's clock; the report is one
 * string, built at creation and again when the language changes.
 */
#include "screens/device/ad_screens.h"

#include <cmath>

#include "engine/base/format.h"
#include "engine/device/ad_network.h"
#include "engine/text/localization.h"

using engine::AdNetwork;
using engine::Format;
namespace Localization = engine::Localization;

void AdvertScreen::Refresh() {
  const AdNetwork& network = AdNetwork::instance();
  // Rounds up, so 0.2 seconds left still reads as 1 and 0 appears only once the time is up.
  const int seconds = static_cast<int>(std::ceil(network.secondsLeft()));
  const bool rewarded = network.isRewardOnOffer();
  lblCountdown->SetText(
      Format(Localization::Get(rewarded ? "@advert.reward_in" : "@advert.ends_in"), seconds));
  barWatched->SetValue(1 - network.secondsLeft() / AdNetwork::kAdvertSeconds);
  widRewardHint->SetActive(rewarded);
}

void AdTestSuiteScreen::Refresh() {
  const AdNetwork& network = AdNetwork::instance();
  std::string report;
  for (const AdNetwork::AdapterStatus& adapter : network.adapters()) {
    report += Format("{0}: {1}\n", adapter.name, adapter.ready ? "ready" : "not ready");
  }
  for (const AdNetwork::PartnerConsent& told : network.partnerConsents()) {
    for (const auto& [name, value] : told.settings) {
      report += Format("\nPartner {0}: {1} = {2}", told.partner + 1, name, value);
    }
  }
  lblReport->SetText(std::move(report));
}
