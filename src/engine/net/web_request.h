#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "engine/net/http_backend.h"

namespace engine {

// Percent-encodes all but letters, digits and "-._~".
std::string EscapeUrl(std::string_view text);

// The fields of a POST. With a file among them it is sent as multipart, otherwise URL-encoded.
class WebForm {
 public:
  void AddField(std::string name, std::string value);
  void AddField(std::string name, int value) { AddField(std::move(name), std::to_string(value)); }
  void AddFile(std::string name, std::string bytes, std::string fileName, std::string mimeType);

  std::string contentType() const;
  std::string body() const;
  // Makes the request a POST of this form.
  void AttachTo(HttpRequest& request) const;

 private:
  struct Field {
    std::string name, value, fileName, mimeType;
  };

  bool hasFile() const;
  std::string Boundary() const;

  std::vector<Field> fields;
};

class HttpClient;

// One HTTP transfer, which starts when it is made and is cancelled when it is destroyed. It never
// blocks a frame: the reply arrives in a later frame's input phase.
class WebRequest {
 public:
  explicit WebRequest(const HttpRequest& request);
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;
  ~WebRequest();

  bool isDone() const { return outcome.has_value(); }
  // Only once it is done.
  HttpReply& reply() { return outcome.value(); }

 private:
  friend class HttpClient;

  Ref<HttpClient> client;
  std::optional<HttpReply> outcome;
};

}  // namespace engine
