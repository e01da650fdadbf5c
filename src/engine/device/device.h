#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/callback.h"

// What a phone would tell the game about itself, answered by the desktop. The run's configuration
// overrides the locale, the time zone and reachability, and a headless run never touches the
// desktop, so that a replay gives the same answers on every machine. Main thread only.
namespace engine::Device {

struct Locale {
  // Such as "en" or "zh_Hant".
  std::string language;
  // Such as "US"; may be empty.
  std::string country;
};

Locale locale();
// Such as "Asia/Seoul"; empty when it cannot be told.
std::string timeZoneId();
// Local time minus UTC, now.
int utcOffsetSeconds();
// Local time minus UTC at that moment, which differs from now's across a change to or from summer
// time.
int utcOffsetSeconds(double unixTime);
// Whether a network interface is up; no connection is tried.
bool isNetworkReachable();

std::string model();
std::string name();
std::string operatingSystem();

struct Package {
  std::string id;
  std::string name;
  std::string version;
  int buildNumber = 0;
};

// The running game.
const Package& package();

// The applications on this machine, known by their desktop entries.
class PackageManager {
 public:
  bool CanLaunch(std::string_view packageId) const;

  // What a headless run has installed.
  std::vector<std::string> simulatedPackages;
};

PackageManager& packageManager();

void SetClipboard(const std::string& text);

// Hands a web, mail or store link to the desktop; a headless run only logs it. Links come from the
// network too, so any other kind, which could open a local file or program, is refused. The link
// "about:privacy" shows the packaged privacy page over the game.
bool OpenLink(const std::string& url);
// Raised for every link that is not refused.
Event<const std::string&>& onLinkOpened();

}  // namespace engine::Device
