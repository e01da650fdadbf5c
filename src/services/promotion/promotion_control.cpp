/*
 * Downloads a catalogue of apps, holds it in memory for the run and answers queries on it.
 * CheckData decides whether a fetch is needed, FetchData parses the reply and swaps in the new
 * catalogue, and the queries read that catalogue through Infos. Their results are copies, so a
 * later fetch leaves them alone. Marks on apps are kept apart from all this, in the preferences.
 */
#include "services/promotion/promotion_control.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

#include "core/collections/list_extension.h"
#include "core/math/math_util.h"
#include "core/text/number_text.h"
#include "engine/base/per_run.h"
#include "services/http/request.h"
#include "services/http/request_util.h"
#include "storage/device/device_util.h"
#include "storage/files/asset_providers.h"
#include "storage/prefs/encrypted_player_prefs.h"

namespace Jorvu::PromotionControl {
namespace {

using nlohmann::json;

struct Catalogue {
  // Says only that a non-empty text came, so it can be true while infos is empty, as when Parse
  // rejects the text.
  bool isReady = false;
  Entries infos;
};

Entries& Infos() { return engine::PerRun<Catalogue>().infos; }

// Throws std::invalid_argument for a malformed entry.
PromotionInfo ReadEntry(const json& entry) {
  if (!entry.is_object()) throw std::invalid_argument("An entry is not a record.");
  // Numbers and booleans are accepted next to strings through their JSON text: a weight of 3 and
  // one of "3" both give "3".
  const auto text = [&](const char* key, const char* absent = "") -> std::string {
    const auto value = entry.find(key);
    if (value == entry.end()) return absent;
    if (value->is_null()) throw std::invalid_argument("An entry has a null value.");
    return value->is_string() ? value->get<std::string>() : value->dump();
  };
  return {.appBundleId = text("a"),
          .appId = text("i"),
          .appScheme = text("s"),
          .weight = std::max(1, ParseInt(text("w", "0"))),
          .appName = text("n"),
          .appDesc = text("d"),
          .appLink = text("l"),
          .imgThumb = text("t"),
          .imgBanner = text("b"),
          .imgPopup = text("p"),
          .vidClip = text("c"),
          .reward = static_cast<PromotionReward>(ParseInt(text("r", "0"))),
          .extra = text("e")};
}

template <class Test>
std::optional<Entries> Filter(Test keeps) {
  if (!hasData()) return {};
  Entries kept = Infos();
  std::erase_if(kept, [&](const PromotionInfo& entry) { return !keeps(entry); });
  return kept;
}

// Needs at least one entry, since it divides by their number. With three entries the cap is
// (2147483647 - 1) / 3 = 715827882, and three capped weights add up to 2147483646, which still
// fits an int. The reference points into the catalogue and ends with the next fetch, so Get copies
// the entry.
const PromotionInfo& DrawByWeight() {
  std::vector<int> weights;
  int sum = 0;
  for (const PromotionInfo& entry : Infos()) {
    // The weights come from the network, and their sum must not overflow.
    weights.push_back(std::min(entry.weight, (INT_MAX - 1) / static_cast<int>(Infos().size())));
    sum += weights.back();
  }
  return Infos().at(MathUtil::RandomChoice(weights, sum));
}

}  // namespace

bool isReady() { return engine::PerRun<Catalogue>().isReady; }
bool hasData() { return !Infos().empty(); }

Entries Parse(std::string_view text) {
  const json document = ParseJsonReply(text);
  // The order of the tests matters: reading a missing key of a const json value is undefined, so
  // contains must come first.
  if (!document.is_object() || !document.contains("p") || !document["p"].is_array()) return {};
  Entries entries;
  try {
    for (const json& entry : document["p"]) entries.push_back(ReadEntry(entry));
  } catch (const std::invalid_argument&) {
    return {};
  }
  std::erase_if(entries, [](const PromotionInfo& entry) {
    return entry.appBundleId == DeviceUtil::GetApplicationID();
  });
  return entries;
}

void CheckData(const std::string& url, engine::Callback<bool> callback) {
  // An empty address means that cross-promotion is switched off.
  if (hasData() || url.empty()) return callback(hasData());
  const std::string previous = EncryptedPlayerPrefs::GetString(PROMOTION_CACHE);
  const std::string cacheFile = RequestUtil::GetCacheFilepath(url);
  FetchData(url, cacheFile, engine::Callback<bool>::SelfContained([=](bool success) {
              if (success) {
                // Skipped when both names are equal, or the file just fetched would be deleted. As
                // this runs on success only, the old file and the preferences stay as they are
                // when no data came.
                if (!previous.empty() && previous != cacheFile)
                  StreamingAssetUtil::RemoveFile(previous);
                EncryptedPlayerPrefs::SetString(PROMOTION_URL, url);
                EncryptedPlayerPrefs::SetString(PROMOTION_CACHE, cacheFile);
              }
              callback(success);
            }));
}

void FetchData(const std::string& url, const std::string& cacheFilepath,
               engine::Callback<bool> callback) {
  RequestUtil::Text(
      url, cacheFilepath,
      RequestUtil::TextCallback::SelfContained([callback](const std::optional<std::string>& text) {
        // Replaces the catalogue as a whole, and does so before the callback, which may query it
        // at once.
        engine::PerRun<Catalogue>() = {text && !text->empty(), Parse(text.value_or(""))};
        callback(hasData());
      }));
}

void FetchData(const std::string& url, engine::Callback<bool> callback) {
  FetchData(url, {}, std::move(callback));
}

std::optional<PromotionInfo> Get(bool notInstalled) {
  if (!hasData()) return {};
  if (Infos().size() == 1) return Infos().front();
  if (!notInstalled) return DrawByWeight();
  // hasData held above, so GetNotInstalled has a value here, though its list is empty when every
  // app is installed.
  const Entries candidates = *GetNotInstalled();
  if (candidates.empty()) return {};
  return ListExtension::Choice(candidates);
}

std::optional<PromotionInfo> Get(const std::string& appId) {
  for (const PromotionInfo& entry : Infos()) {
    if (entry.appId == appId) return entry;
  }
  return {};
}

std::optional<Entries> GetNotInstalled() {
  return Filter([](const PromotionInfo& entry) { return !IsInstalled(entry); });
}

std::optional<Entries> GetAll(PromotionReward type) {
  return Filter([=](const PromotionInfo& entry) { return entry.reward == type; });
}

// A PromotionReward does not convert to bool, so a call with a reward cannot land in this overload
// by mistake.
std::optional<Entries> GetAll(bool) {
  return Filter([](const PromotionInfo& entry) { return !entry.extra.empty(); });
}

std::optional<Entries> GetAll(PromotionReward type, bool) {
  return Filter(
      [=](const PromotionInfo& entry) { return entry.reward == type && !entry.extra.empty(); });
}

bool IsInstalled(const PromotionInfo& entry) { return DeviceUtil::IsInstalled(entry.appId); }
bool IsMarked(const std::string& appId) {
  return EncryptedPlayerPrefs::GetInt("_XP_" + appId) == 1;
}
void MarkApp(const std::string& appId) { EncryptedPlayerPrefs::SetInt("_XP_" + appId, 1); }

}  // namespace Jorvu::PromotionControl
