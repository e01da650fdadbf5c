/*
 * Answers questions about the device from the preferences, the engine's device layer and a locale
 * cache kept for the run. The getters for country, language and time zone go through
 * ReadLocaleField, which lets CheckLocale refill the cache when needed. The currency stays outside
 * that path. The store functions build a link and hand it to OpenUrl.
 */
#include "storage/device/device_util.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "engine/base/format.h"
#include "engine/base/per_run.h"
#include "engine/base/random.h"
#include "engine/net/web_request.h"
#include "engine/prefs/preferences.h"
#include "storage/convert/convert_util.h"

namespace Jorvu::DeviceUtil {
namespace {

namespace Device = engine::Device;
namespace Preferences = engine::Preferences;

// Entries must be in upper case, since CheckLocale stores the country that way and the comparison
// is exact. Their order does not matter.
constexpr std::string_view gdprCountryCodes[] = {
    "AD", "AI", "AL", "AN", "AO", "AT", "AW", "AZ", "BA", "BE", "BF", "BG", "BI", "BJ", "BL",
    "BM", "BQ", "BW", "CD", "CF", "CG", "CH", "CI", "CM", "CV", "CW", "CY", "CZ", "DE", "DJ",
    "DK", "DZ", "EE", "ER", "ES", "ET", "FI", "FK", "FO", "FR", "GA", "GB", "GE", "GF", "GG",
    "GH", "GI", "GL", "GM", "GN", "GP", "GR", "GS", "GW", "GY", "HR", "HT", "HU", "IE", "IM",
    "IO", "IS", "IT", "JE", "KE", "KM", "KY", "LI", "LR", "LS", "LT", "LU", "LV", "MA", "MC",
    "MD", "ME", "MF", "MG", "MK", "ML", "MQ", "MR", "MS", "MT", "MU", "MW", "MZ", "NA", "NC",
    "NE", "NG", "NL", "NO", "PF", "PL", "PM", "PN", "PT", "RE", "RO", "RS", "RW", "SB", "SC",
    "SE", "SH", "SI", "SJ", "SK", "SL", "SM", "SN", "SO", "SR", "ST", "SX", "SZ", "TC", "TD",
    "TF", "TG", "TL", "TN", "TZ", "UG", "VA", "VG", "WF", "YT", "ZM", "ZR", "ZW"};

// Entries of both lists must be in lower case with hyphens, the form CheckLocale gives a tag
// before the lookup: "zh_Hans_CN" arrives as "zh-hans-cn".
constexpr std::string_view kSimplifiedChinese[] = {
    "zh", "zh-rcn", "zh-hans", "zh-hans-cn", "zh-hans-hk", "zh-hans-mo", "zh-hans-sg", "zh-sg"};
constexpr std::string_view kTraditionalChinese[] = {
    "zh-ttw", "zh-hant", "zh-hant-hk", "zh-hant-tw", "zh-hant-mo", "zh-hk", "zh-mo"};

// An empty country, language or time zone counts as not read yet.
struct LocaleCache {
  std::string countryCode;
  std::string languageCode;
  std::string currencyCode;
  std::string timeZoneId;
};

LocaleCache& Cache() { return engine::PerRun<LocaleCache>(); }

// field must refer into Cache(): CheckLocale then writes through to it, and the return copies the
// fresh text. If the device reports an empty text, each call asks it again.
std::string ReadLocaleField(const std::string& field, bool recheck) {
  if (recheck || field.empty()) CheckLocale();
  return field;
}

// Taking the array by reference lets N be deduced, also from a braced list as in IsChina.
template <size_t N>
bool IsOneOf(std::string_view code, const std::string_view (&codes)[N]) {
  return std::find(codes, codes + N, code) != codes + N;
}

// The test for Taiwan has to come before the simplified list, which contains plain "zh": "zh" with
// "TW" gives "zh-tw", while "zh" with "CN" gives "zh-cn". Tags in neither list, such as "fr" or an
// already folded "zh-tw", pass unchanged.
std::string FoldLanguage(const std::string& language, const std::string& country) {
  if (language == "in") return "id";
  if ((language == "zh" && country == "TW") || IsOneOf(language, kTraditionalChinese)) {
    return "zh-tw";
  }
  return IsOneOf(language, kSimplifiedChinese) ? "zh-cn" : language;
}

std::string NewGuid(engine::Rng& rng) {
  std::string guid = "xxxxxxxx-xxxx-4xxx-8xxx-xxxxxxxxxxxx";
  for (char& digit : guid) {
    // Only the x places are filled, so the hyphens and the fixed 4 and 8, the version and variant
    // digits of a random GUID, stay.
    if (digit == 'x') digit = "0123456789abcdef"[rng.Range(0, 16)];
  }
  return guid;
}

}  // namespace

// The random bytes, the GUID and the device's model and name go into the digest just once. Later
// calls return the stored text, so renaming the device does not change the identifier.
std::string GetUniqueIdentifier() {
  if (!Preferences::HasKey(PF_KEY_UNIQUE_ID)) {
    engine::Rng rng(engine::Random::FreshSeed());
    std::string source;
    for (int i = 0; i < 16; ++i) source += engine::Format("{0:X2}", rng.Range(0, 255));
    source += NewGuid(rng) + Device::model() + Device::name();
    Preferences::SetString(PF_KEY_UNIQUE_ID, ConvertUtil::MD5(source));
  }
  return Preferences::GetString(PF_KEY_UNIQUE_ID);
}

std::string GetAdvertisingIdentifier() { return Preferences::GetString(PF_KEY_ADVERTISING_ID); }

// The callback runs before this returns, so the caller's state must be ready by then. The first
// request may also create the unique identifier.
void RequestAdvertisingIdentifier(const engine::Callback<const std::string&>& callback,
                                  bool forceRequest) {
  if (forceRequest || !Preferences::HasKey(PF_KEY_ADVERTISING_ID)) {
    Preferences::SetString(PF_KEY_ADVERTISING_ID, GetUniqueIdentifier());
  }
  callback(GetAdvertisingIdentifier());
}

bool CanUseInternet() { return Device::isNetworkReachable(); }

std::string GetDeviceType() {
#if defined(__linux__)
  return "8";
#elif defined(__APPLE__)
  return "6";
#else
  return "99";
#endif
}

std::string GetCountryCode(bool recheck) { return ReadLocaleField(Cache().countryCode, recheck); }
std::string GetLanguageCode(bool recheck) { return ReadLocaleField(Cache().languageCode, recheck); }
std::string GetTimeZoneId(bool recheck) { return ReadLocaleField(Cache().timeZoneId, recheck); }

// Refreshes the three fields together, so a recheck of one getter also renews what the other two
// return.
void CheckLocale() {
  Device::Locale locale = Device::locale();
  // The cast to an unsigned type is needed because toupper and tolower are undefined for negative
  // values other than EOF, which a plain char can hold.
  for (char& c : locale.country) c = static_cast<char>(std::toupper(static_cast<uint8_t>(c)));
  for (char& c : locale.language) {
    c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<uint8_t>(c)));
  }
  Cache().countryCode = locale.country;
  // Needs the country already in upper case, as FoldLanguage compares it with "TW".
  Cache().languageCode = FoldLanguage(locale.language, locale.country);
  Cache().timeZoneId = Device::timeZoneId();
}

std::string GetCurrencyCode(bool /*recheck*/) { return Cache().currencyCode; }
void SetCurrencyCode(std::string currencyCode) { Cache().currencyCode = std::move(currencyCode); }

// Goes by the country alone, in its two-letter or three-letter form; the language plays no part.
bool IsChina() { return IsOneOf(GetCountryCode(), {"CN", "CHN"}); }
bool IsGDPRCountry() { return IsOneOf(GetCountryCode(), gdprCountryCodes); }

const Activity& GetCurrentActivity() { return Device::package(); }

const Activity& GetApplicationContext(const Activity* activity) {
  return activity ? *activity : GetCurrentActivity();
}

const Device::PackageManager& GetPackageManager(const Activity*) {
  return Device::packageManager();
}

std::string GetPackageName(const Activity*) { return GetApplicationContext().id; }
std::string GetApplicationID() { return GetPackageName(); }
std::string GetApplicationName() { return Device::package().name; }
std::string GetApplicationVersion() { return Device::package().version; }
bool IsInstalled(std::string_view bundleID) { return GetPackageManager().CanLaunch(bundleID); }

void SetClipboard(const std::string& content) { Device::SetClipboard(content); }

void OpenUrl(const std::string& url) {
  if (!url.empty()) Device::OpenLink(url);
}

// The id is escaped so that a character such as '&' stays part of it instead of starting another
// parameter.
std::string GetMarketURL(std::string_view bundleID) {
  return "market://details?id=" + engine::EscapeUrl(bundleID);
}

std::string GetMarketReviewURL(std::string_view bundleID) { return GetMarketURL(bundleID); }
void OpenMarket(std::string_view bundleID) { OpenUrl(GetMarketURL(bundleID)); }
// The temporary name lives until the end of the full expression, so the view passed on stays valid
// throughout the call.
void OpenMarket() { OpenMarket(GetPackageName()); }

void OpenMarketForReview(std::string_view appId) {
  // The copy gives both branches the type std::string.
  OpenUrl(GetMarketReviewURL(appId.empty() ? GetPackageName() : std::string(appId)));
}

}  // namespace Jorvu::DeviceUtil
