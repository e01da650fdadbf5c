/*
 * Sends one UDP request from a detached thread and keeps the first datagram that comes back. The
 * thread and the exchange share ownership of the state, so it outlives whichever ends first. The
 * owner polls isDone and reads the reply after that.
 */
#include "engine/net/udp_exchange.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace engine {

struct UdpExchange::Shared {
  void Run(const std::string& host, int port, const std::string& request, int timeoutSeconds) {
    const addrinfo wanted{.ai_family = AF_INET, .ai_socktype = SOCK_DGRAM};
    addrinfo* address = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &wanted, &address) != 0) return;
    const int connection = abandoned ? -1 : socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // Connecting a UDP socket sends nothing; it fixes the peer, so that only datagrams from that
    // address are received.
    const bool sent = connection >= 0 &&
                      connect(connection, address->ai_addr, address->ai_addrlen) == 0 &&
                      send(connection, request.data(), request.size(), 0) >= 0;
    freeaddrinfo(address);
    if (sent) Receive(connection, timeoutSeconds);
    if (connection >= 0) close(connection);
  }

  void Receive(int connection, int timeoutSeconds) {
    constexpr int kSliceMs = 20;
    constexpr size_t kLargestReply = 1024;
    pollfd watched{.fd = connection, .events = POLLIN};
    // Waits in short slices so that abandoning is noticed within about 20 ms. A timeout of 2
    // seconds makes 100 slices, and one of 0 never listens.
    for (int waitedMs = 0; waitedMs / 1000 < timeoutSeconds && !abandoned; waitedMs += kSliceMs) {
      if (poll(&watched, 1, kSliceMs) <= 0) continue;
      std::string bytes(kLargestReply, '\0');
      const ssize_t size = recv(connection, bytes.data(), bytes.size(), MSG_DONTWAIT);
      // An empty datagram is an empty reply, not a missing one; a longer one is cut to 1024 bytes.
      // A failed read ends the exchange without a reply.
      if (size >= 0) reply = bytes.substr(0, size);
      return;
    }
  }

  // The reply is written before `done` and read only after it.
  std::optional<std::string> reply;
  std::atomic<bool> done = false;
  std::atomic<bool> abandoned = false;
};

UdpExchange::UdpExchange(std::string host, int port, std::string request, int timeoutSeconds)
    : shared(std::make_shared<Shared>()) {
  std::thread([state = shared, host = std::move(host), port, request = std::move(request),
               timeoutSeconds] {
    state->Run(host, port, request, timeoutSeconds);
    // Set on failure too, since Run returns early without a reply.
    state->done = true;
  }).detach();
}

UdpExchange::~UdpExchange() { shared->abandoned = true; }
bool UdpExchange::isDone() const { return shared->done; }
const std::optional<std::string>& UdpExchange::reply() const { return shared->reply; }

}  // namespace engine
