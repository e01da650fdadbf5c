#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/scene/singletons.h"
#include "engine/net/udp_exchange.h"
#include "storage/time/date_time.h"

namespace Jorvu {

// The time servers to ask.
class NTPServers : public SingletonSO<NTPServers> {
 public:
  void Load(const engine::DataNode& node);

  std::vector<std::string> globalServers{
      "time.cloudflare.com", "time.google.com",    "time.apple.com",
      "time.facebook.com",   "time.windows.com",   "time.aws.com",
      "time1.google.com",    "time1.facebook.com", "time.euro.apple.com"};
  std::vector<std::string> chinaServers{
      "cn.pool.ntp.org",   "0.cn.pool.ntp.org", "1.cn.pool.ntp.org",
      "2.cn.pool.ntp.org", "3.cn.pool.ntp.org", "tw.pool.ntp.org",
      "0.tw.pool.ntp.org", "1.tw.pool.ntp.org", "2.tw.pool.ntp.org"};
  int port = 123;
};

// A clock that does not depend on the device's setting, fetched by SNTP. Each server has a score
// that is kept between runs, and the best is asked first.
class NTPService : public SingletonMB<NTPService> {
 public:
  static constexpr std::string_view NTP_SERVER_SCORE = "_NTP_SERVER_SCORE";
  static constexpr int BASE_SCORE = 100;
  static constexpr int INCR_SCORE = 11;
  static constexpr int DECR_SCORE = 7;
  static constexpr int MAX_SCORE = 9999;

  // The UTC time in a reply; nothing when it is short, not a server's answer, or carries no time.
  static std::optional<DateTime> ParseReply(std::string_view reply);

  // Loads the stored scores and builds the list of servers.
  void Init();
  // Calls back once a time is known, which may be never: it asks one server after another until one
  // answers. A caller that is still waiting is replaced.
  void Fetch(engine::Callback<const DateTime&> callback, bool forceFetch = false);
  // Stops the fetch, without waiting for its thread.
  void Clear();

  bool isFetched() const { return ntpDateTime.has_value(); }
  // Local time; the device's own until a time has been fetched.
  DateTime now() const;

  // Seconds for each attempt.
  int timeout = 3;

 protected:
  void OnFrame() override;
  void OnApplicationQuit() override { Clear(); }

 private:
  void LoadScores();
  void SaveScores() const;
  int& ScoreOf(const std::string& name);
  void MakeServerList();
  engine::Routine RunFetch();
  void TryRequest();

  // By host, in the order the hosts were first scored.
  std::vector<std::pair<std::string, int>> scores;
  // The hosts that this pass has not tried, best first.
  std::deque<std::string> servers;
  std::string host;
  std::optional<engine::UdpExchange> exchange;
  std::optional<DateTime> ntpDateTime;
  double receivedTime = 0;
  engine::Callback<const DateTime&> onFetched;
};

}  // namespace Jorvu
