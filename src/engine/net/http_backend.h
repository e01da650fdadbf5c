#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the engine and its HTTP module share.
namespace engine {

struct HttpRequest {
  // Only http and https are fetched, also after a redirect.
  std::string url;
  // With a body it is a POST.
  std::optional<std::string> body;
  std::vector<std::pair<std::string, std::string>> headers;
  int timeoutSeconds = 30;
  size_t maxReplyBytes = 32 << 20;
};

struct HttpReply {
  // 0 when no answer came.
  int status = 0;
  std::string body;
  // Empty on success. For a status of 400 or more it begins with that status.
  std::string error;
};

class HttpBackend {
 public:
  // Identifies a transfer to its caller.
  using Id = void*;

  virtual ~HttpBackend() = default;
  virtual void Start(Id id, const HttpRequest& request) = 0;
  virtual void Cancel(Id id) = 0;
  // Moves every transfer on without waiting, and answers those that have ended.
  virtual std::vector<std::pair<Id, HttpReply>> Poll() = 0;
};

}  // namespace engine

extern "C" engine::HttpBackend* CreateHttpBackend();
