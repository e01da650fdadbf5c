/*
 * Answers questions about the machine from the environment, system files and POSIX calls, and
 * passes links and clipboard text to the desktop through SDL. Where the run's configuration has a
 * value it wins, and a headless run gets fixed or simulated answers instead of the desktop's. The
 * package manager, the link event and the privacy page share one state for each run.
 */
#include "engine/device/device.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>

#include "engine/assets/asset_files.h"
#include "engine/base/per_run.h"
#include "engine/base/run_config.h"
#include "engine/base/time.h"
#include "engine/device/device_screen.h"

namespace engine::Device {
namespace {

namespace fs = std::filesystem;

struct DeviceState {
  PackageManager packageManager;
  Event<const std::string&> onLinkOpened;
  DeviceScreen page;
};

DeviceState& State() { return PerRun<DeviceState>(); }
bool IsHeadless() { return CurrentRun().headless; }

// A variable that is set but empty counts as missing, so nested calls go on to the next fallback.
std::string Environment(const char* variable, const std::string& fallback = {}) {
  const char* value = std::getenv(variable);
  return value && *value ? value : fallback;
}

std::string FirstLine(const std::string& file) {
  const std::string text = ReadFile(file).value_or("");
  return text.substr(0, text.find('\n'));
}

utsname SystemNames() {
  utsname names{};
  uname(&names);
  return names;
}

int LocalOffset(double unixTime) {
  tzset();
  // Rounds down before 1970 too: -0.5 becomes -1, where the cast alone would give 0.
  const auto moment = static_cast<std::time_t>(std::floor(unixTime));
  std::tm local{};
  return localtime_r(&moment, &local) ? static_cast<int>(local.tm_gmtoff) : 0;
}

bool IsSafeLink(std::string_view url) {
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < ' '; })) return false;
  for (const std::string_view scheme : {"https://", "http://", "market://", "mailto:"}) {
    if (url.size() > scheme.size() && !SDL_strncasecmp(url.data(), scheme.data(), scheme.size())) {
      return true;
    }
  }
  return false;
}

}  // namespace

Locale locale() {
  std::string text = CurrentRun().locale.value_or(
      Environment("LC_ALL", Environment("LC_MESSAGES", Environment("LANG", "C"))));
  // Drops the encoding and the modifier: "de_DE.UTF-8" becomes "de_DE".
  text = text.substr(0, text.find_first_of(".@"));
  if (text == "C" || text == "POSIX") return {"en", ""};
  // A last piece of four letters names a script, which belongs to the language.
  const size_t split = text.find_last_of("_-");
  // The difference counts the separator too. "en_US" gives 3 and splits into "en" and "US";
  // "zh_Hant" gives 5 and stays whole; "zh_Hant_TW" splits at its last separator.
  if (split == std::string::npos || text.size() - split > 4) return {text, ""};
  return {text.substr(0, split), text.substr(split + 1)};
}

std::string timeZoneId() {
  if (CurrentRun().timeZone) return *CurrentRun().timeZone;
  std::error_code ignored;
  std::string zone = Environment("TZ", fs::read_symlink("/etc/localtime", ignored));
  if (zone.starts_with(':')) zone.erase(0, 1);
  constexpr std::string_view kDatabase = "zoneinfo/";
  // Keeps what follows the database folder, wherever that lies: "/usr/share/zoneinfo/Asia/Seoul"
  // gives "Asia/Seoul".
  if (const size_t at = zone.find(kDatabase); at != std::string::npos) {
    return zone.substr(at + kDatabase.size());
  }
  // An absolute path outside the database names no zone, so the system's text file is asked
  // instead.
  return zone.empty() || zone.starts_with('/') ? FirstLine("/etc/timezone") : zone;
}

int utcOffsetSeconds() { return utcOffsetSeconds(Clock::UtcNow()); }

int utcOffsetSeconds(double unixTime) {
  const std::optional<std::string>& zone = CurrentRun().timeZone;
  if (!zone) return LocalOffset(unixTime);
  if (*zone == "UTC") return 0;
  // The C library can only be asked about another zone through the environment.
  const std::string ownZone = Environment("TZ");
  // This changes the zone of the whole process until it is put back below, so nothing else may
  // read local time or the environment meanwhile.
  setenv("TZ", zone->c_str(), 1);
  const int offset = LocalOffset(unixTime);
  ownZone.empty() ? unsetenv("TZ") : setenv("TZ", ownZone.c_str(), 1);
  // Makes the C library take up the restored zone; otherwise it could go on with the one just
  // asked about.
  tzset();
  return offset;
}

bool isNetworkReachable() {
  if (CurrentRun().reachable) return *CurrentRun().reachable;
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return true;  // Nothing says that it is down.
  bool reachable = false;
  for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
    // An interface may come without an address, and then the pointer is null.
    const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
    // Of the two flags only the running one may be set, so the loopback, which is up even offline,
    // does not count.
    const bool isUp = (entry->ifa_flags & (IFF_RUNNING | IFF_LOOPBACK)) == IFF_RUNNING;
    reachable |= isUp && (family == AF_INET || family == AF_INET6);
  }
  freeifaddrs(interfaces);
  return reachable;
}

std::string model() {
  if (IsHeadless()) return "Headless";
  const std::string product = FirstLine("/sys/class/dmi/id/product_name");
  return product.empty() ? SystemNames().machine : product;
}

std::string name() { return IsHeadless() ? "headless" : SystemNames().nodename; }

std::string operatingSystem() {
  const utsname names = SystemNames();
  // A headless run leaves out the release, which would differ between machines and change a
  // replay.
  return IsHeadless() ? names.sysname : std::string(names.sysname) + " " + names.release;
}

const Package& package() {
  static const Package game{"game.plumage", "Plumage", "1.0.0", 1};
  return game;
}

bool PackageManager::CanLaunch(std::string_view packageId) const {
  if (packageId == package().id) return true;
  if (IsHeadless()) {
    return std::count(simulatedPackages.begin(), simulatedPackages.end(), packageId) > 0;
  }
  // The id becomes part of a file name below, and a slash would let it point outside the
  // applications folders.
  if (packageId.find('/') != std::string_view::npos) return false;
  // The user's own folder comes first, then the system's. With the defaults, "foo" is looked for
  // last as "/usr/share/applications/foo.desktop".
  std::istringstream folders(Environment("XDG_DATA_HOME", Environment("HOME") + "/.local/share") +
                             ":" + Environment("XDG_DATA_DIRS", "/usr/local/share:/usr/share"));
  std::error_code ignored;
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (fs::exists(folder + "/applications/" + std::string(packageId) + ".desktop", ignored)) {
      return true;
    }
  }
  return false;
}

PackageManager& packageManager() { return State().packageManager; }

void SetClipboard(const std::string& text) {
  if (!IsHeadless() && SDL_SetClipboardText(text.c_str()) != 0) {
    Log::Warning(std::string("Cannot set the clipboard: ") + SDL_GetError());
  }
}

bool OpenLink(const std::string& url) {
  // Matched whole and apart from the scheme list, which has no "about:" and would refuse it.
  const bool isOwnPage = url == "about:privacy";
  if (!isOwnPage && !IsSafeLink(url)) {
    Log::Warning("Refused to open " + url);
    return false;
  }
  Log::Info("Opening " + url);
  // Raised before the attempt, so listeners also hear of a link that then fails to open.
  onLinkOpened()(url);
  if (isOwnPage) return State().page.Open(DeviceScreen::kPrivacyPage);
  if (IsHeadless() || SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Warning("Cannot open " + url + ": " + SDL_GetError());
  return false;
}

Event<const std::string&>& onLinkOpened() { return State().onLinkOpened; }

}  // namespace engine::Device
