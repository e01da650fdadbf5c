/*
 * Fetches the time from NTP servers and carries it forward with the engine's real-time counter.
 * Fetch starts RunFetch, which opens an exchange through TryRequest. OnFrame collects the reply,
 * sets ntpDateTime and receivedTime together and adjusts the host's score; RunFetch then sees the
 * time and calls back. The scores are stored as text in the prefs and decide the order in which
 * MakeServerList puts the hosts.
 */
#include "services/time/ntp_service.h"

#include <algorithm>

#include "core/text/number_text.h"
#include "core/text/string_util.h"
#include "engine/base/time.h"
#include "storage/device/device_util.h"
#include "storage/prefs/encrypted_player_prefs.h"

namespace Jorvu {
namespace {

constexpr size_t kPacketSize = 48;
// No leap warning, version 3, client mode.
constexpr char kRequestHeader = 0x1B;
constexpr int kServerMode = 4;
// The transmit time takes 8 bytes: 4 of whole seconds, then 4 of binary fraction.
constexpr size_t kTransmitTimeOffset = 40;

uint64_t ReadBigEndian32(std::string_view bytes) {
  uint64_t value = 0;
  // The cast keeps bytes from 0x80 up from being sign-extended where char is signed. The bytes 0,
  // 0, 1, 2 give 258.
  for (const char byte : bytes.substr(0, 4)) value = value << 8 | static_cast<uint8_t>(byte);
  return value;
}

}  // namespace

void NTPServers::Load(const engine::DataNode& node) {
  node.Read("globalServers", globalServers);
  node.Read("chinaServers", chinaServers);
  node.Read("port", port);
}

std::optional<DateTime> NTPService::ParseReply(std::string_view reply) {
  // Stratum 0 is a server's way to say "go away".
  if (reply.size() < kPacketSize || (reply[0] & 7) != kServerMode || reply[1] == 0) return {};
  // The fraction counts in units of 1/2^32 second, so 0x80000000 * 1000 >> 32 gives 500
  // milliseconds. The 64-bit values keep the products from overflowing.
  const uint64_t milliseconds =
      ReadBigEndian32(reply.substr(kTransmitTimeOffset)) * 1000 +
      (ReadBigEndian32(reply.substr(kTransmitTimeOffset + 4)) * 1000 >> 32);
  const DateTime time =
      DateTime(1900, 1, 1, 0, 0, 0, DateTimeKind::Utc) +
      TimeSpan{static_cast<int64_t>(milliseconds) * (TimeSpan::kTicksPerSecond / 1000)};
  // An empty transmit time comes out as the start of 1900 and is refused here.
  if (time < DateTime(1901, 1, 1)) return {};
  return time;
}

void NTPService::Init() {
  LoadScores();
  MakeServerList();
}

void NTPService::LoadScores() {
  scores.clear();
  for (const std::string& record :
       StringUtil::Split(EncryptedPlayerPrefs::GetString(NTP_SERVER_SCORE), '|')) {
    const std::vector<std::string> parts = StringUtil::Split(record, ':');
    // A stored text looks like "|a:111|b:93". A record that is not a name and a number is skipped.
    const auto score = parts.size() == 2 ? TryParseNumber<int>(parts[1]) : std::nullopt;
    if (score) ScoreOf(parts[0]) = std::clamp(*score, -MAX_SCORE, MAX_SCORE);
  }
}

void NTPService::SaveScores() const {
  std::string text;
  for (const auto& [name, score] : scores) text += engine::Format("|{0}:{1}", name, score);
  EncryptedPlayerPrefs::SetString(NTP_SERVER_SCORE, text);
}

// Adds an unknown host with the base score. The reference points into a vector, so it must not be
// kept across a call that may add another host.
int& NTPService::ScoreOf(const std::string& name) {
  for (auto& entry : scores) {
    if (entry.first == name) return entry.second;
  }
  return scores.emplace_back(name, BASE_SCORE).second;
}

void NTPService::MakeServerList() {
  const NTPServers& settings = NTPServers::instance();
  const std::vector<std::string>& hosts =
      DeviceUtil::IsChina() ? settings.chinaServers : settings.globalServers;
  // Each host gets its score entry before the sort, so the comparison only looks scores up and
  // does not change the vector.
  for (const std::string& name : hosts) ScoreOf(name);
  servers.assign(hosts.begin(), hosts.end());
  // Hosts with equal scores keep the order of the settings, as when all still have 100.
  std::stable_sort(
      servers.begin(), servers.end(),
      [this](const std::string& a, const std::string& b) { return ScoreOf(a) > ScoreOf(b); });
  SaveScores();
}

DateTime NTPService::now() const {
  const DateTime utc =
      ntpDateTime ? *ntpDateTime +
                        TimeSpan::FromSeconds(engine::Time::realtimeSinceStartup() - receivedTime)
                  : DateTime::UtcNow();
  return utc.ToLocalTime();
}

void NTPService::Fetch(engine::Callback<const DateTime&> callback, bool forceFetch) {
  if (isFetched() && !forceFetch) return callback(now());
  // Without its stored scores, the first exchange would overwrite them.
  if (scores.empty()) LoadScores();
  // Ends the earlier routine and drops its exchange, so a reply to the old request cannot be taken
  // for the new one.
  Clear();
  ntpDateTime.reset();
  onFetched = std::move(callback);
  StartRoutine(RunFetch());
}

void NTPService::Clear() {
  StopAllRoutines();
  exchange.reset();
}

engine::Routine NTPService::RunFetch() {
  while (!isFetched()) {
    if (!exchange && DeviceUtil::CanUseInternet()) TryRequest();
    // The reply is noticed here only after the wait, so the callback can come up to one timeout
    // later than the reply.
    co_yield engine::Wait::RealSeconds(static_cast<float>(timeout));
  }
  onFetched.CallOnce(now());
}

void NTPService::TryRequest() {
  // Once each host has been tried, the list is built again with the scores as they now stand.
  if (servers.empty()) MakeServerList();
  if (servers.empty()) return;
  host = servers.front();
  servers.pop_front();
  std::string request(kPacketSize, '\0');
  request[0] = kRequestHeader;
  exchange.emplace(host, NTPServers::instance().port, std::move(request), timeout);
}

// The worker only hands bytes over; the scores belong to the main thread.
void NTPService::OnFrame() {
  if (!exchange || !exchange->isDone()) return;
  // A failed exchange gives an empty text, which ParseReply refuses as too short.
  ntpDateTime = ParseReply(exchange->reply().value_or(""));
  receivedTime = engine::Time::realtimeSinceStartup();
  exchange.reset();
  int& score = ScoreOf(host);
  // Uses the result just parsed: from 100, a good reply leads to 111 and a failure to 93.
  score = std::clamp(score + (isFetched() ? INCR_SCORE : -DECR_SCORE), -MAX_SCORE, MAX_SCORE);
  SaveScores();
}

}  // namespace Jorvu
