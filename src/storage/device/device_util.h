#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/callback.h"
#include "engine/device/device.h"

// What the game asks about the device: its identity and locale, the installed packages, and the
// ways out of the game (links, the store, the clipboard).
namespace Jorvu::DeviceUtil {

// Keys of the plain preferences.
inline constexpr std::string_view PF_KEY_UNIQUE_ID = "_JV_";
inline constexpr std::string_view PF_KEY_ADVERTISING_ID = "_ADID_";

// 32 hexadecimal digits, made on first use. Every digest of the save depends on it, so it must
// never change for the life of the install.
std::string GetUniqueIdentifier();
// Empty until one was requested.
std::string GetAdvertisingIdentifier();
// The desktop has no advertising identifier, so the per-install one is stored and delivered at
// once.
void RequestAdvertisingIdentifier(const engine::Callback<const std::string&>& callback,
                                  bool forceRequest = false);

bool CanUseInternet();
// The platform's code in reports.
std::string GetDeviceType();

// Read once and kept, unless recheck. The country is in upper case; the language is in lower case,
// with every form of Chinese folded into "zh-cn" or "zh-tw".
std::string GetCountryCode(bool recheck = false);
std::string GetLanguageCode(bool recheck = false);
std::string GetTimeZoneId(bool recheck = false);
void CheckLocale();
// Only ever what was set.
std::string GetCurrencyCode(bool recheck = false);
void SetCurrencyCode(std::string currencyCode);

bool IsChina();
// Whether ads need the player's consent here.
bool IsGDPRCountry();

// On the desktop the running package stands for a phone's activity and its context alike.
using Activity = engine::Device::Package;
const Activity& GetCurrentActivity();
const Activity& GetApplicationContext(const Activity* activity = nullptr);
const engine::Device::PackageManager& GetPackageManager(const Activity* activity = nullptr);
std::string GetPackageName(const Activity* activity = nullptr);
std::string GetApplicationID();
std::string GetApplicationName();
std::string GetApplicationVersion();
bool IsInstalled(std::string_view bundleID);

void SetClipboard(const std::string& content);
// An empty link does nothing.
void OpenUrl(const std::string& url);
std::string GetMarketURL(std::string_view bundleID);
std::string GetMarketReviewURL(std::string_view bundleID);
void OpenMarket(std::string_view bundleID);
void OpenMarket();
// An empty id means this game.
void OpenMarketForReview(std::string_view appId = {});

// One line of a stack trace, under the keys "class", "method", "file" and "line".
using StackFrame = std::map<std::string, std::string>;

extern const char* const FrameRegexWithoutFileInfo;
extern const char* const FrameRegexWithFileInfo;

// The pattern names its groups, as (?<name>...), after the frame's keys.
std::optional<StackFrame> ParseFrameString(std::string_view regex, std::string_view frame);
// The first line decides whether frames carry a file; lines that do not fit are dropped.
std::vector<StackFrame> ParseStackTrace(std::string_view stackTrace);
// One line "<file, Lline> class:: method" for each frame.
std::string ParseStackTraceToString(std::string_view stackTrace);

}  // namespace Jorvu::DeviceUtil
