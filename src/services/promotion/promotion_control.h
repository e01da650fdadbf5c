#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/callback.h"

namespace Jorvu {

enum class PromotionReward { None, Click, Install };

// One of the maker's other apps.
struct PromotionInfo {
  std::string appBundleId;
  // The store's id of it.
  std::string appId;
  std::string appScheme;
  // At least 1.
  int weight = 1;
  std::string appName, appDesc;
  // Opened when there is no store id.
  std::string appLink;
  std::string imgThumb, imgBanner, imgPopup, vidClip;
  PromotionReward reward = PromotionReward::None;
  std::string extra;

  bool operator==(const PromotionInfo&) const = default;
};

// The catalogue of apps to advertise. It is fetched at most once a run and cached on disk, and
// never lists this game itself. Without data the queries answer nothing, which differs from an
// empty list.
namespace PromotionControl {

using Entries = std::vector<PromotionInfo>;

inline constexpr std::string_view PROMOTION_URL = "_PROMOTION_URL";
inline constexpr std::string_view PROMOTION_CACHE = "_PROMOTION_CACHE";

// A catalogue's text was obtained; it has at least one entry.
bool isReady();
bool hasData();

// Fetches unless this run has data already, and drops the cache file of an earlier address. The
// callbacks get whether there is data.
void CheckData(const std::string& url, engine::Callback<bool> callback);
void FetchData(const std::string& url, const std::string& cacheFilepath,
               engine::Callback<bool> callback);
void FetchData(const std::string& url, engine::Callback<bool> callback);
// Empty when the document, or any one entry of it, is malformed.
Entries Parse(std::string_view text);

// By weight, or evenly among the apps that are not installed.
std::optional<PromotionInfo> Get(bool notInstalled);
std::optional<PromotionInfo> Get(const std::string& appId);
std::optional<Entries> GetNotInstalled();
std::optional<Entries> GetAll(PromotionReward type);
// These two keep the entries that have an extra, whatever the flag says.
std::optional<Entries> GetAll(bool hasExtra);
std::optional<Entries> GetAll(PromotionReward type, bool hasExtra);

bool IsInstalled(const PromotionInfo& entry);
bool IsMarked(const std::string& appId);
void MarkApp(const std::string& appId);

}  // namespace PromotionControl

}  // namespace Jorvu
