#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {

// One datagram to a host's first IPv4 address and one back, on a thread of its own. Destroying the
// exchange abandons it at once: the thread is told to stop and is never waited for, since a name
// lookup cannot be interrupted.
class UdpExchange {
 public:
  UdpExchange(std::string host, int port, std::string request, int timeoutSeconds);
  UdpExchange(const UdpExchange&) = delete;
  UdpExchange& operator=(const UdpExchange&) = delete;
  ~UdpExchange();

  bool isDone() const;
  // Once it is done: nothing when the lookup or the socket failed or the time ran out.
  const std::optional<std::string>& reply() const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared;
};

}  // namespace engine
