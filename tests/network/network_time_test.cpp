/*
 * Tests the NTP client over real UDP sockets on loopback, against a chronyd process that answers
 * and a bound port that stays silent. Servers, port and timeout are set on singletons before a
 * fetch, which reports through a callback. Reply parsing is tested apart, on hand-built 48-byte
 * packets.
 */
#include <arpa/inet.h>
#include <signal.h>

#include <fstream>

#include "engine/assets/asset_files.h"
#include "engine/device/program.h"
#include "network/network_test.h"
#include "services/time/ntp_service.h"
#include "storage/prefs/encrypted_player_prefs.h"
#include "storage/time/time_util.h"

namespace Jorvu {
namespace {

// A UDP port on loopback that never answers.
struct SilentPort {
  SilentPort() {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(socket, reinterpret_cast<sockaddr*>(&address), size), 0);
    // The address was bound with port 0, so the kernel chose a free one; it is read back here.
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    number = ntohs(address.sin_port);
  }
  ~SilentPort() { close(socket); }

  int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
  int number = 0;
};

// chronyd, told to serve the time without touching the clock.
class TimeServer {
 public:
  TimeServer() {
    server = std::thread([this] {
      engine::RunProgram(
          "/usr/sbin/chronyd",
          {"-d", "-x", "-U", "-t", "60", "-u", "root", "-4", "port " + std::to_string(port),
           "bindaddress 127.0.0.1", "allow 127.0.0.1", "local stratum 8", "cmdport 0",
           "bindcmdaddress /", "pidfile " + pidFile});
    });
    // Waits up to 5 s (500 tries of 10 ms) for the pid file; a missing or empty one reads as 0.
    for (int tries = 0; tries < 500 && pid() == 0; ++tries) usleep(10'000);
    usleep(300'000);
  }

  ~TimeServer() {
    // A pid of 0 must not reach kill, which would signal the test's own process group. Once
    // chronyd ends, RunProgram returns and the join can finish.
    if (pid() > 0) kill(pid(), SIGTERM);
    server.join();
  }

  // The temporary closes its socket at the end of this initialiser, which frees the number for
  // chronyd.
  const int port = SilentPort().number;

 private:
  int pid() const { return std::atoi(engine::ReadFile(pidFile).value_or("").c_str()); }

  TempFolder folder;
  std::string pidFile = folder.path() + "/pid";
  std::thread server;
};

using NetworkTimeTest = NetworkTest;

std::string Scores() { return EncryptedPlayerPrefs::GetString(NTPService::NTP_SERVER_SCORE); }

TEST_F(NetworkTimeTest, TheBestServerIsAskedFirstAndScoresFollowTheAnswers) {
  const TimeServer server;
  NTPServers::instance().globalServers = {"127.0.0.1", "127.0.0.2", "127.0.0.3"};
  NTPServers::instance().port = server.port;
  EncryptedPlayerPrefs::SetString(NTPService::NTP_SERVER_SCORE, "|127.0.0.1:9995|127.0.0.2:9999");
  NTPService& service = NTPService::instance();
  service.Init();
  std::optional<DateTime> fetched;
  service.Fetch({this, [&](const DateTime& time) { fetched = time; }});
  ASSERT_TRUE(Await([&] { return fetched.has_value(); }));
  // The second server had the highest score and was asked first; it gives no answer and falls from
  // 9999 to 9992. The first answers and rises from 9995 to 9999, and the unscored third enters at
  // 100.
  EXPECT_EQ(Scores(), "|127.0.0.1:9999|127.0.0.2:9992|127.0.0.3:100");
  // The run's own clock is a virtual one, far from the real time that the server tells.
  EXPECT_NEAR(TimeUtil::GetTimeStamp(*fetched), std::time(nullptr), 5);

  fetched.reset();
  service.Fetch({this, [&](const DateTime& time) { fetched = time; }});
  // There is no Await here: the second fetch must answer before its call returns.
  EXPECT_TRUE(fetched);
}

TEST_F(NetworkTimeTest, QuittingDoesNotWaitForAnExchange) {
  const SilentPort silent;
  NTPServers::instance().globalServers = {"127.0.0.1"};
  NTPServers::instance().port = silent.number;
  NTPService::instance().timeout = 60;
  NTPService::instance().Fetch({});
  std::string request(100, '\0');
  // Blocks until the request has arrived, so the exchange is under way when the run quits. Sitting
  // out the 60 s timeout would break the 20 s bound below.
  ASSERT_EQ(recv(silent.socket, request.data(), request.size(), 0), 48);
  EXPECT_EQ(request[0], 0x1B);
  const auto before = std::chrono::steady_clock::now();
  Quit();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(20));
}

TEST(NetworkTimeReplyTest, OnlyAWholeAnswerOfAServerCounts) {
  std::string reply(48, '\0');
  reply[0] = 0x1C;
  reply[1] = 2;
  EXPECT_FALSE(NTPService::ParseReply(reply)) << "no time";
  // Bytes 40 to 47 hold the transmit time, as seconds since 1900 and a binary fraction. The
  // fraction's first byte, 0x80, is one half and gives the .5.
  reply.replace(40, 5, "\x83\xAA\x7E\x81\x80");
  EXPECT_EQ(NTPService::ParseReply(reply).value().ToString(), "1970-01-01T00:00:01.5000000Z");
  EXPECT_FALSE(NTPService::ParseReply(reply.substr(0, 47)));
  EXPECT_FALSE(NTPService::ParseReply("\x1B" + reply.substr(1))) << "our own request, echoed";
  reply[1] = 0;
  EXPECT_FALSE(NTPService::ParseReply(reply)) << "a refusal";
}

}  // namespace
}  // namespace Jorvu
